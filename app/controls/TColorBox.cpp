#include "TColorBox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

#include "ErrorBoxes.h"
#include "Palette.h"

namespace tarvix {
namespace {

QIcon Swatch(TColor colour) {
    QPixmap swatch(14, 8);
    swatch.fill(ToQColor(colour));
    QPainter painter(&swatch);
    painter.setPen(Qt::gray);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::ClickFocus);
    setFont(PanelFont(kPanelFontFamily, 9));
    setIconSize(QSize(14, 8));
    setFrame(false);
    setStyleSheet(QStringLiteral(
        "QComboBox { background: black; color: lime; border: none; padding: 0; }"
        "QComboBox::drop-down { border: none; width: 0px; }"
        "QComboBox QAbstractItemView { background: black; color: lime; min-width: 90px;"
        " selection-background-color: green; }"
        "QComboBox QAbstractItemView::item { min-height: 10px; }"));
    for (const auto& [name, colour] : kStandardColours) {
        addItem(Swatch(colour), QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    }
    setCurrentIndex(-1);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        RunGuarded([this] {
            if (OnChange) OnChange(this);
        });
    });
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

void TColorBox::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty()) {
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}

}  // namespace tarvix
