#include "BenchPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <stdexcept>

#include "RdsFields.h"
#include "Settings.h"
#include "StartupEntry.h"
#include "TVrStrEdit.h"

namespace tarvix::bench {

void BenchPanel::StoreEverySetting() {
    // The RDS fields name their settings themselves; a window that is never shown lists them.
    const TfoMain fields(boxes_);
    for (const QObject* control : fields.findChildren<QObject*>()) {
        const QString setting = control->property(kSettingProperty).toString();
        if (setting.isEmpty()) continue;
        const bool isText = dynamic_cast<const TVrStrEdit*>(control) != nullptr;
        WriteSetting(setting.toStdString(), kSettingsSection, isText ? "ROCK FM" : "2");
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
    std::filesystem::remove(machine_.hive().string() + "-journal");
}

void BenchPanel::Create() {
    window_ = std::make_unique<TfoMain>(boxes_);
}

TfoMain& BenchPanel::Activate() {
    window_->show();
    window_->activateWindow();
    QElapsedTimer timer;
    timer.start();
    while (!window_->StartupDone()) {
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
