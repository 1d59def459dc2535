/*
 * A text editor that reserves a strip left of its viewport and paints the line numbers there.
 * Changes of the block count and resizes refit the strip, while the editor's update requests
 * scroll or repaint it in step with the text. Typing and SetText both end in OnChange, by separate
 * paths that settingText_ keeps apart.
 */
#include "app/controls/TLineNumberEdit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

#include "app/controls/Palette.h"

namespace tarvix {
namespace {

constexpr int kMarginGap = 4;
constexpr TColor kNumberColour = clGreen;  // dimmer than the text, which is lime
constexpr TColor kMarginColour = 0x202020;

// Divides by ten until one digit is left: 120 gives 12, then 1, so 3. Anything below 10, zero
// included, counts as one digit.
int Digits(int lines) {
    int digits = 1;
    for (int rest = lines; rest >= 10; rest /= 10) ++digits;
    return digits;
}

}  // namespace

// The strip beside the text; the editor paints it, since the editor knows where each line is.
class TLineNumberEdit::Margin final : public QWidget {
public:
    explicit Margin(TLineNumberEdit& edit) : QWidget(&edit), edit_(edit) {}

protected:
    void paintEvent(QPaintEvent* event) override { edit_.PaintMargin(event); }

private:
    TLineNumberEdit& edit_;
};

TLineNumberEdit::TLineNumberEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(PanelFont(kPanelFontFamily, 11, /*bold=*/true));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ToQColor(clBlack));
    colours.setColor(QPalette::Text, ToQColor(clLime));
    setPalette(colours);
    margin_ = new Margin(*this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { FitMargin(); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& area, int scrolled) {
        // A non-zero value means the text moved by that many pixels, so the strip's pixels move
        // along; otherwise only the rows of the area are repainted.
        if (scrolled != 0) {
            margin_->scroll(0, scrolled);
        } else {
            margin_->update(0, area.y(), margin_->width(), area.height());
        }
    });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_) RaiseFromInput(OnChange, this);
    });
    FitMargin();
}

void TLineNumberEdit::SetText(const QString& text) {
    if (text == toPlainText()) return;
    // Keeps the textChanged handler quiet during setPlainText, so that OnChange is raised once,
    // below, after the flag is cleared.
    settingText_ = true;
    setPlainText(text);
    settingText_ = false;
    // A change from code has a caller to take an error from the handler.
    if (OnChange) OnChange(this);
}

// With digits 8 pixels wide, 120 lines need 2 * 4 + 3 * 8 = 32 pixels.
int TLineNumberEdit::MarginWidthFor(int lines) const {
    return 2 * kMarginGap + Digits(lines) * fontMetrics().horizontalAdvance(QLatin1Char('9'));
}

int TLineNumberEdit::MarginWidth() const {
    return MarginWidthFor(blockCount());
}

void TLineNumberEdit::FitMargin() {
    setViewportMargins(MarginWidth(), 0, 0, 0);
    const QRect inside = contentsRect();
    margin_->setGeometry(inside.left(), inside.top(), MarginWidth(), inside.height());
}

void TLineNumberEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    FitMargin();
}

void TLineNumberEdit::PaintMargin(QPaintEvent* event) {
    QPainter painter(margin_);
    painter.fillRect(event->rect(), ToQColor(kMarginColour));
    painter.setPen(ToQColor(kNumberColour));
    painter.setFont(font());
    const int numberWidth = margin_->width() - kMarginGap;
    QTextBlock block = firstVisibleBlock();
    // Block geometry is in document coordinates; contentOffset turns it into the viewport's, whose
    // top is the strip's too.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        // A row that ends above the area to repaint is not drawn but still adds its height.
        if (top + height >= event->rect().top()) {
            painter.drawText(0, top, numberWidth, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        }
        top += height;
        block = block.next();
    }
}

}  // namespace tarvix
