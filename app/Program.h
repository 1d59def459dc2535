#pragma once

#include "ErrorBoxes.h"

namespace tarvix {

// The program from its start to its end, with the toolkit's application object already
// made: sets the title, creates the window, runs the message loop. Returns the exit status.
int RunProgram(ErrorBoxes& boxes);

}  // namespace tarvix
