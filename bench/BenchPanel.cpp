/*
 * Prepares the stored settings, creates the real window and turns the event loop until its
 * start-up sequence is over, so that a benchmark gets a panel that is ready. Create must come
 * before Activate, which uses window_ unchecked. Activate throws rather than return a window that
 * did not start properly.
 */
#include "bench/BenchPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <stdexcept>

#include "app/rds/RdsFieldTable.h"
#include "platform/StartupEntry.h"
#include "settings/Settings.h"

namespace tarvix::bench {

void BenchPanel::StoreEverySetting() {
    for (const RdsFieldRow& row : RdsFieldTable()) {
        if (const auto* text = std::get_if<RdsTextField>(&row.kind)) {
            WriteSetting(text->setting, kSettingsSection, "ROCK FM");
        } else if (const auto* list = std::get_if<RdsListField>(&row.kind); list && list->setting) {
            // A list field without a setting of its own is passed over, as there is no name to
            // store it under.
            WriteSetting(*list->setting, kSettingsSection, "2");
        }
    }
    for (const auto& [name, value] : {std::pair{"Freq", "101.500MHz"},
                                      {"Power", "9"},
                                      {"PowerOn", "Yes"},
                                      {"Stereo", "Yes"},
                                      {"Rds", "Yes"},
                                      {"ShutDownAtExit", "Yes"},
                                      {"MoveToTray", "No"},
                                      {"Color", "clBlue"},
                                      {"EndColor", "clNavy"}}) {
        WriteSetting(name, kSettingsSection, value);
    }
    SetStartWithWindows(true);
}

void BenchPanel::RemoveHive() const {
    std::filesystem::remove(machine_.hive());
    // SQLite's rollback journal goes with its database, or it could be taken for the journal of
    // the next hive. Removing a file that does not exist is no error.
    std::filesystem::remove(machine_.hive().string() + "-journal");
}

void BenchPanel::Create(playout::Clock* playoutClock) {
    window_ = std::make_unique<TfoMain>(playoutClock);
}

TfoMain& BenchPanel::Activate() {
    window_->show();
    window_->activateWindow();
    QElapsedTimer timer;
    timer.start();
    while (!window_->StartupDone()) {
        // Bounds the wait, as processEvents returns even when nothing is queued.
        if (timer.elapsed() > 5000) throw std::runtime_error("the window was never activated");
        QApplication::processEvents();
    }
    if (!boxes_.fatal.empty() || !boxes_.application.empty())
        throw std::runtime_error("the start-up sequence showed an error box");
    return *window_;
}

void BenchPanel::ProcessEvents() {
    QApplication::processEvents();
}

}  // namespace tarvix::bench
