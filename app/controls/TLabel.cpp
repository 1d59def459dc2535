#include "app/controls/TLabel.h"

#include <QResizeEvent>

#include "app/controls/Palette.h"

namespace tarvix {

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    // A caption is text; the toolkit would otherwise take one that looks like markup for it.
    setTextFormat(Qt::PlainText);
    setFont(PanelFont(kPanelFontFamily, 11, /*bold=*/true));
    setAutoFillBackground(false);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ToQColor(clWhite));
    setPalette(colours);
}

void TLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    QFont narrowed = font();
    narrowed.setStretch(QFont::Unstretched);
    const int advance = QFontMetrics(narrowed).horizontalAdvance(text());
    const int stretch =
        advance > width() ? std::max(50, 100 * width() / advance) : int{QFont::Unstretched};
    // A font change lays the label out anew; most captions fit as they are.
    const int current =
        font().stretch() == QFont::AnyStretch ? int{QFont::Unstretched} : font().stretch();
    if (stretch == current) return;
    narrowed.setStretch(stretch);
    setFont(narrowed);
}

}  // namespace tarvix
