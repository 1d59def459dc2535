#include "app/controls/TLabel.h"

#include <QResizeEvent>

#include "app/controls/Palette.h"

namespace tarvix {
namespace {

// Narrower than half its width a caption would no longer read.
constexpr int kNarrowest = 50;

}  // namespace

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
    int stretch = QFont::Unstretched;
    if (advance > width()) {
        // The ratio is only a first guess: each glyph's advance is rounded at every width, so
        // the text may still come out a pixel too long and lose its last character, mostly
        // the colon. Narrower by a step at a time then, until it fits.
        stretch = std::max(kNarrowest, 100 * width() / advance);
        narrowed.setStretch(stretch);
        while (stretch > kNarrowest && QFontMetrics(narrowed).horizontalAdvance(text()) > width()) {
            narrowed.setStretch(--stretch);
        }
    }
    // A font change lays the label out anew; most captions fit as they are.
    const int current =
        font().stretch() == QFont::AnyStretch ? int{QFont::Unstretched} : font().stretch();
    if (stretch == current) return;
    narrowed.setStretch(stretch);
    setFont(narrowed);
}

}  // namespace tarvix
