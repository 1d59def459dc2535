// The FM multiplex: how much faster than real time it is made on one core, and the peak memory
// of tarvix-rds writing an hour of it to a file against a minute (it streams; nothing grows).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "rds/AirStream.h"
#include "rds/Multiplex.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix::bench {
namespace {

// A stereo station with a PS rotation and a radiotext.
const std::vector<std::pair<std::string, std::string>> kItems{
    {"PWR", "1"},  {"CCAC", "098"},  {"PREF", "004"}, {"PS00", "BENCH"},
    {"PD00", "3"}, {"PS01", "MARK"}, {"PD01", "2"},   {"RT", "The multiplex, timed slot by slot"}};

rds::CardState Station() {
    rds::CardState card;
    card.SetFrequency(100000, 2);
    card.SetStereo();
    for (const auto& [name, value] : kItems) card.SetRds(name, value);
    return card;
}

std::string Journal() {
    std::string journal = "SetFrequency 100000 2\nSetStereo\n";
    for (const auto& [name, value] : kItems) {
        journal += "SetRDS \"" + name + "\" \"" + value + "\"\n";
    }
    return journal;
}

// One iteration is one group's air time, 87.6 ms: the groups and their multiplex samples.
void MultiplexSynthesis(benchmark::State& state) {
    const rds::CardState card = Station();
    rds::AirStream air;
    rds::Multiplex multiplex;
    std::vector<std::int16_t> samples;
    for (auto _ : state) {
        samples.clear();
        multiplex.Take(air.Next(card), samples);
        benchmark::DoNotOptimize(samples.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MultiplexSynthesis)->Unit(benchmark::kMicrosecond);

// tarvix-rds replaying a journal into a WAV file of the given seconds.
void MultiplexFile(benchmark::State& state) {
    const test::TempFolder folder;
    const std::filesystem::path journal = folder / "journal.txt";
    const std::filesystem::path wav = folder / "air.wav";
    std::ofstream(journal) << Journal();
    const std::vector<std::string> args{"--journal", journal.string(),
                                        "--seconds", std::to_string(state.range(0)),
                                        "--mpx",     wav.string()};
    long peak = 0;
    for (auto _ : state) {
        const ChildRun run = RunChild(test::BinaryFolder() / "tarvix-rds", args);
        state.PauseTiming();
        std::filesystem::remove(wav);
        state.ResumeTiming();
        if (run.exitStatus != 0) {
            state.SkipWithError(
                ("tarvix-rds ended with status " + std::to_string(run.exitStatus)).c_str());
            break;
        }
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_kB"] = static_cast<double>(peak);
}
// An hour's file is 1.6 GB: once is enough, and the peak memory does not vary.
BENCHMARK(MultiplexFile)
    ->ArgName("seconds")
    ->Arg(60)
    ->Arg(3600)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tarvix::bench
