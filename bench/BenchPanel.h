#pragma once

#include <memory>

#include "app/TfoMain.h"
#include "tests/support/RecordingErrorBoxes.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix::bench {

// The real window on a private machine (hive, card journal, autostart folder in a fresh
// temporary folder), started as the program starts it.
class BenchPanel {
public:
    // Every setting the window keeps, each with a valid value that is not its default and
    // leaves the window on screen.
    void StoreEverySetting();
    // Removes the hive, so that the next start is the first one.
    void RemoveHive() const;
    const test::IsolatedMachine& machine() const { return machine_; }

    // Creates the window, which binds the card, without showing it; its playout link on
    // `playoutClock` where one is given, else on the system's.
    void Create(playout::Clock* playoutClock = nullptr);
    // Shows and activates the created window, and returns once its start-up sequence ran.
    TfoMain& Activate();
    // Both.
    TfoMain& Start() {
        Create();
        return Activate();
    }
    void Destroy() { window_.reset(); }
    TfoMain& window() { return *window_; }

    // Runs the events queued so far (repaints, activation), without waiting for more.
    static void ProcessEvents();

private:
    test::IsolatedMachine machine_;
    test::RecordingErrorBoxes boxes_;
    std::unique_ptr<TfoMain> window_;
};

}  // namespace tarvix::bench
