#pragma once

#include <QLabel>

namespace tarvix {

// A label of plain text in the panel's font, white on the dialogs' gradient: the dialogs' own
// texts and what comes from outside (a peer's radiotext, a file's name), never taken as markup.
QLabel* PlainLabel(QWidget* parent, bool wrap = false);

}  // namespace tarvix
