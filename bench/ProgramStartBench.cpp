// The whole program from its start to the end of its start-up sequence, and its peak
// memory, against a bare toolkit window started and ended the same way.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "TestEnvironment.h"

namespace tarvix::bench {
namespace {

struct ChildRun {
    int exitStatus = -1;
    long peakKilobytes = 0;
};

// Runs a program from the benchmark's folder with at most one argument, its output discarded.
ChildRun RunChild(const std::string& name, const std::string& argument) {
    const std::string program = (test::BinaryFolder() / name).string();
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        if (argument.empty()) {
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        } else {
            execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), usage.ru_maxrss};
}

void ProgramStart(benchmark::State& state, const std::string& program,
                  const std::string& argument) {
    // A private machine; the hive lives on from run to run, as at a real restart.
    const test::IsolatedMachine machine;
    const test::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    const test::ScopedEnv exitAfterStartup("TARVIX_EXIT_AFTER_STARTUP", "1");
    long peak = 0;
    for (auto _ : state) {
        const ChildRun run = RunChild(program, argument);
        if (run.exitStatus != 0) {
            state.SkipWithError(
                (program + " ended with status " + std::to_string(run.exitStatus)).c_str());
            break;
        }
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_kB"] = static_cast<double>(peak);
}
BENCHMARK_CAPTURE(ProgramStart, panel, std::string("tarvix-panel"), std::string())
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(ProgramStart, bare_window, std::string("bare_window"), std::string())
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(ProgramStart, one_label_window, std::string("bare_window"),
                  std::string("--one-label"))
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace tarvix::bench
