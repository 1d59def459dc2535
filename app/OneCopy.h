#pragma once

#include <memory>
#include <variant>

#include "app/ErrorBoxes.h"
#include "platform/SingleInstance.h"

namespace tarvix {

class TfoMain;

// Makes this start the program's running copy. Where a copy runs already, this start has
// asked it to show its window and said what came of it (a line on standard error, or a box for
// a copy in another session), and the result is the exit status this start ends with: it has
// made no card call and stored nothing.
std::variant<std::unique_ptr<RunningCopy>, int> ClaimRunningCopyOrHandOver(ErrorBoxes& boxes);

// From now on another start's request shows the window as a double click on the tray icon
// does, on the window's thread. The copy must stop listening before the window goes.
void ShowWindowOnRequest(RunningCopy& copy, TfoMain& window);

}  // namespace tarvix
