// The window's own work, on the real window with the real virtual card: the start-up
// sequence, one "Update RDS" and one step-button click.
#include <benchmark/benchmark.h>

#include <QTest>

#include "app/controls/TButton.h"
#include "app/controls/TVrArrow.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrMediaButton.h"
#include "app/rds/RdsPanel.h"
#include "bench/BenchPanel.h"
#include "settings/Settings.h"

namespace tarvix::bench {
namespace {

void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

// The start-up sequence: from showing the created window to the end of the sequence that
// its first activation runs. Creating the window is the whole program's start, measured
// with it. Empty: the program's first start on the machine, no hive yet. Full: every
// setting stored.
void StartupSequence(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    BenchPanel panel;
    if (full) panel.StoreEverySetting();
    for (auto _ : state) {
        state.PauseTiming();
        panel.Create();
        state.ResumeTiming();
        panel.Activate();
        state.PauseTiming();
        panel.Destroy();
        BenchPanel::ProcessEvents();
        if (!full) panel.RemoveHive();
        state.ResumeTiming();
    }
}
BENCHMARK(StartupSequence)->ArgName("full")->Arg(0)->Arg(1)->UseRealTime();

// The RDS panel on screen, so that every caption change is painted.
void UpdateRds(benchmark::State& state) {
    BenchPanel panel;
    TfoMain& window = panel.Start();
    Click(window.VrCheckLed7);
    Click(window.VrArrow1);
    BenchPanel::ProcessEvents();
    if (!window.Rds().Button1->isVisible() || window.Rds().Button1->visibleRegion().isEmpty())
        state.SkipWithError("the upload button is not on screen");
    for (auto _ : state) Click(window.Rds().Button1);
    panel.machine().ClearJournal();
    Click(window.Rds().Button1);
    if (panel.machine().Journal().size() != 100) state.SkipWithError("not 100 items were sent");
}
BENCHMARK(UpdateRds)->UseRealTime();

// +50 kHz and -50 kHz in turn, power on: the frequency shown, stored and tuned.
void StepClick(benchmark::State& state) {
    BenchPanel panel;
    WriteSetting("PowerOn", kSettingsSection, "Yes");
    TfoMain& window = panel.Start();
    bool up = true;
    for (auto _ : state) {
        Click(up ? window.VrMediaButton2 : window.VrMediaButton4);
        up = !up;
    }
    panel.machine().ClearJournal();
    Click(window.VrMediaButton2);
    if (panel.machine().Journal().empty()) state.SkipWithError("the click did not tune the card");
}
BENCHMARK(StepClick)->UseRealTime();

}  // namespace
}  // namespace tarvix::bench
