// The whole program from its start to the end of its start-up sequence, and its peak
// memory, against a bare toolkit window started and ended the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix::bench {
namespace {

void ProgramStart(benchmark::State& state, const std::string& program,
                  const std::string& argument) {
    // A private machine; the hive lives on from run to run, as at a real restart.
    const test::IsolatedMachine machine;
    const test::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    const test::ScopedEnv exitAfterStartup("TARVIX_EXIT_AFTER_STARTUP", "1");
    std::vector<std::string> args;
    if (!argument.empty()) args.push_back(argument);
    long peak = 0;
    for (auto _ : state) {
        const ChildRun run = RunChild(test::BinaryFolder() / program, args);
        if (run.exitStatus != 0) {
            state.SkipWithError(
                (program + " ended with status " + std::to_string(run.exitStatus)).c_str());
            break;
        }
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_kB"] = static_cast<double>(peak);
}
BENCHMARK_CAPTURE(ProgramStart, panel, std::string("tarvix-panel"), std::string())->UseRealTime();
BENCHMARK_CAPTURE(ProgramStart, bare_window, std::string("bare_window"), std::string())
    ->UseRealTime();
BENCHMARK_CAPTURE(ProgramStart, one_label_window, std::string("bare_window"),
                  std::string("--one-label"))
    ->UseRealTime();

}  // namespace
}  // namespace tarvix::bench
