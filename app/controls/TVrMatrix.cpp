/*
 * Shows text as dots, one glyph of 5 by 7 per cell. Painting draws the ground and bevels first,
 * then derives a single dot pitch from the space left and centres each glyph in its cell.
 */
#include "app/controls/TVrMatrix.h"

#include <QPainter>

#include "app/controls/Bevel.h"
#include "app/controls/MatrixFont.h"
#include "app/controls/Palette.h"

namespace tarvix {

TVrMatrix::TVrMatrix(int cells, QWidget* parent) : QWidget(parent), cells_(cells) {}

void TVrMatrix::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

void TVrMatrix::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBlack));
    DrawLoweredBevel(painter, rect(), 2);
    // The inner bevel: one pixel wide, one pixel from the cells, inner colour black.
    DrawLoweredBevel(painter, rect().adjusted(3, 3, -3, -3), 1);
    const QRectF cells = QRectF(rect()).adjusted(5, 5, -5, -5);
    const double cellWidth = cells.width() / cells_;
    // Six pitches across leave a blank column between glyphs, and taking the smaller limit spaces
    // dots equally both ways: a cell of 12 by 21 gives min(2, 3) = 2.
    const double pitch = std::min(cellWidth / 6.0, cells.height() / 7.0);
    const double top = cells.top() + (cells.height() - pitch * 7) / 2;
    const double dot = pitch * 0.8;
    // Unlit dots are drawn smaller, so that the lit ones read at a glance.
    const double unlitDot = pitch * 0.45;
    for (int cell = 0; cell < cells_; ++cell) {
        // Text beyond the last cell is not drawn; cells past the text's end show a space.
        const char c = cell < text_.size() ? text_.at(cell).toLatin1() : ' ';
        const auto glyph = MatrixGlyph(c);
        const double left = cells.left() + cell * cellWidth + (cellWidth - pitch * 5) / 2;
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                // Bit 4 is the leftmost column: a row of 0b10001 lights columns 0 and 4.
                const bool lit = (glyph[static_cast<std::size_t>(row)] >> (4 - column)) & 1;
                const double size = lit ? dot : unlitDot;
                const double inset = (dot - size) / 2;
                painter.fillRect(
                    QRectF(left + column * pitch + inset, top + row * pitch + inset, size, size),
                    ToQColor(lit ? clLime : clGreen));
            }
        }
    }
}

}  // namespace tarvix
