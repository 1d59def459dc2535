#include "Text8.h"

#include <algorithm>

namespace tarvix {

QString FromText8(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

std::string ToText8(const QString& text) {
    return text.toLatin1().toStdString();
}

bool FitsText8(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

}  // namespace tarvix
