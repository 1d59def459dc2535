#include "app/controls/PlainTip.h"

#include <QTextDocument>

namespace tarvix {

QString PlainTip(const QString& text) {
    // An empty text must stay empty: it means no tip at all.
    if (text.isEmpty()) return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

}  // namespace tarvix
