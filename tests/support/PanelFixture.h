#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/TfoMain.h"
#include "tests/support/RecordingErrorBoxes.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix::playout {
class Clock;
}  // namespace tarvix::playout

namespace tarvix::test {

// The real window on an isolated machine: its own hive and card journal, error boxes
// recorded. Start() creates, shows and activates it, running the start-up sequence.
class PanelFixture : public ::testing::Test {
protected:
    // Creates the window (FormCreate included) without showing it.
    TfoMain& Create();
    // Creates the window when needed, shows and activates it, and waits for the start-up
    // sequence to have run.
    TfoMain& Start();
    // Closes the window as the operator would, running FormClose.
    void Close();
    // Lets queued events (repaints, timers) run for a moment.
    static void ProcessEvents(int milliseconds = 0);

    IsolatedMachine machine;
    RecordingErrorBoxes boxes;
    // The playout link's clock for the windows Create() makes; the system's when none.
    playout::Clock* playoutClock = nullptr;
    std::unique_ptr<TfoMain> window;
};

}  // namespace tarvix::test
