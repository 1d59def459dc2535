#pragma once

#include <QComboBox>

class QPainter;

namespace tarvix {

// The looks shared by the panel's drop-down lists: a flat box without edges or bevels,
// lime on black, an arrow at the right, and a popup whose entries are `entryHeight` high.
// Drawn here rather than by style sheets, which the toolkit would apply to every list
// separately at start.
namespace flat_list {

void ApplyColours(QComboBox& list);
// The box and its arrow; returns the area left for the entry's text.
QRect PaintBox(QPainter& painter, const QComboBox& list);
// Gives the popup its entry height; call before the popup first opens.
void SetEntryHeight(QComboBox& list, int entryHeight);

}  // namespace flat_list
}  // namespace tarvix
