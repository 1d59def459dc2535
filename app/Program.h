#pragma once

#include "app/ErrorBoxes.h"

namespace tarvix {

// Before the toolkit's application object is made: the window is laid out in the design's
// pixels and scaled as a whole by each screen's scale, fractional factors as they are.
void PrepareScaling();

// The program from its start to its end, with the toolkit's application object already
// made: sets the title, creates the window, runs the message loop. Returns the exit status.
// A failure that makes the program useless, at the window's creation or in a handler, is shown
// here in the fatal "Error" box and ends the program with status 0.
// A start that finds the program running already asks that copy to show its window and ends.
// With TARVIX_EXIT_AFTER_STARTUP=1 the run ends once the start-up sequence has run, the text of
// every box shown also goes to standard error, and the status is 1 when a box was shown.
int RunProgram(ErrorBoxes& boxes);

}  // namespace tarvix
