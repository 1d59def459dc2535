#include "app/controls/TLabel.h"

#include <QResizeEvent>
#include <algorithm>

#include "app/controls/Palette.h"

namespace tarvix {
namespace {

// Narrower than half its width a caption would no longer read.
constexpr int kNarrowest = 50;
// Captions are narrowed in steps of this many percent: each width is a font of its own, which
// the toolkit loads once and shares among the labels that use it, and a load costs as much as
// measuring twenty captions. In steps of one, the window's captions needed about ten widths.
constexpr int kStretchStep = 4;

int StepDown(int stretch) {
    return std::max(kNarrowest, stretch - stretch % kStretchStep);
}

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
        stretch = StepDown(100 * width() / advance);
        narrowed.setStretch(stretch);
        while (stretch > kNarrowest && QFontMetrics(narrowed).horizontalAdvance(text()) > width()) {
            stretch = StepDown(stretch - 1);
            narrowed.setStretch(stretch);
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
