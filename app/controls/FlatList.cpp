/*
 * Gives a combo box its colours, paints its closed box and fixes the height of its popup's
 * entries. The functions do not call one another: the list keeps the palette and the delegate,
 * while PaintBox works on the painter it is given and leaves the pen in the ink colour, ready for
 * the entry's text.
 */
#include "app/controls/FlatList.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPolygonF>
#include <QStyledItemDelegate>

#include "app/controls/Palette.h"

namespace tarvix::flat_list {
namespace {

// Pixels at the right edge that the text must leave free for the arrow.
constexpr int kArrowZone = 11;

class FixedHeightDelegate final : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

}  // namespace

void ApplyColours(QComboBox& list) {
    QPalette colours = list.palette();
    for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) {
        colours.setColor(role, ToQColor(clBlack));
    }
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        // Active and Inactive are set alike, so the text stays lime when the window loses the
        // focus.
        colours.setColor(QPalette::Active, role, ToQColor(clLime));
        colours.setColor(QPalette::Inactive, role, ToQColor(clLime));
        colours.setColor(QPalette::Disabled, role, ToQColor(clGreen));
    }
    colours.setColor(QPalette::Highlight, ToQColor(clGreen));
    colours.setColor(QPalette::HighlightedText, ToQColor(clLime));
    list.setPalette(colours);
    list.setFrame(false);
}

QRect PaintBox(QPainter& painter, const QComboBox& list) {
    const QRect box = list.rect();
    painter.fillRect(box, ToQColor(clBlack));
    const QColor ink = list.isEnabled() ? ToQColor(clLime) : ToQColor(clGreen);
    // In a list 100 pixels wide right() is 99: the arrow is centred on 93.5 and spans 89.5 to
    // 97.5, and the text area returned ends at 88.
    const QPointF centre(box.right() - kArrowZone / 2.0, box.center().y() + 1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(QPolygonF(QVector<QPointF>{{centre.x() - 4, centre.y() - 2},
                                                   {centre.x() + 4, centre.y() - 2},
                                                   {centre.x(), centre.y() + 3}}));
    painter.setPen(ink);
    return box.adjusted(2, 0, -kArrowZone, 0);
}

void SetEntryHeight(QComboBox& list, int entryHeight) {
    // A list that already has this delegate keeps it, so a second call changes nothing, not even
    // the height.
    if (dynamic_cast<FixedHeightDelegate*>(list.itemDelegate())) return;
    list.setItemDelegate(new FixedHeightDelegate(entryHeight, &list));
}

}  // namespace tarvix::flat_list
