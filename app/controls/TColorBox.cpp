#include "app/controls/TColorBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "app/controls/FlatList.h"
#include "app/controls/PaintedIcon.h"
#include "app/controls/Palette.h"

namespace tarvix {
namespace {

// Drawn in the screen's own pixels; its frame stays one device pixel wide.
QIcon Swatch(TColor colour) {
    return PaintedIcon([colour](QSize pixels) {
        QPixmap swatch(pixels);
        swatch.fill(ToQColor(colour));
        QPainter painter(&swatch);
        painter.setPen(Qt::gray);
        painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
        return swatch;
    });
}

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::ClickFocus);
    setFont(PanelFont(kPanelFontFamily, 9));
    setIconSize(QSize(14, 8));
    flat_list::ApplyColours(*this);
    for (const auto& [name, colour] : kStandardColours) {
        addItem(Swatch(colour), QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    }
    setCurrentIndex(-1);
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this] { RaiseFromInput(OnChange, this); });
}

std::optional<TColor> TColorBox::Selected() const {
    if (currentIndex() < 0) return std::nullopt;
    return kStandardColours[static_cast<std::size_t>(currentIndex())].colour;
}

void TColorBox::SetSelected(TColor colour) {
    const QSignalBlocker quiet(this);
    const auto index = StandardColourIndex(colour);
    setCurrentIndex(index ? static_cast<int>(*index) : -1);
}

void TColorBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, ToQColor(clBlack));
    if (const auto colour = Selected()) {
        const QRect swatch(box.left() + 2, box.center().y() - 4, 14, 8);
        painter.fillRect(swatch, ToQColor(*colour));
        painter.setPen(Qt::gray);
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.setPen(ToQColor(clLime));
        painter.drawText(box.adjusted(swatch.width() + 4, 0, 0, 0),
                         Qt::AlignVCenter | Qt::AlignLeft, currentText());
    }
}

void TColorBox::showPopup() {
    flat_list::SetEntryHeight(*this, kEntryHeight);
    // Wide enough for the names, though the box itself shows little more than the swatch.
    view()->setMinimumWidth(kPopupWidth);
    QComboBox::showPopup();
}

void TColorBox::wheelEvent(QWheelEvent* event) {
    // Only with the focus, as the lists: scrolling past a picker must not change the
    // background and store it. Ignored, the turn goes on to the parent.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TColorBox::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty()) {
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}

}  // namespace tarvix
