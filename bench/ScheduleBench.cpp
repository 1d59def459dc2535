// The schedule's work for the window's one timer, on a schedule of 200 entries in Berlin: what is
// in effect at an instant, the next change after it, and the list of the coming day's changes.
// Each runs once per change on the air, so milliseconds are plenty; these show how far off that
// is, and where the time goes when it is not.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/LocalTime.h"
#include "schedule/Schedule.h"

namespace {

using namespace std::chrono;
using namespace tarvix::schedule;

// A week of shows with texts, programme types and music/speech on a daily ground, hourly
// station breaks, texts taking turns all day, and dates: 200 entries.
std::string WeekOfShows() {
    const char* const days[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    std::string text = "[daily 00:00]\nPTY=10\nMS=1\nTP=1\n";
    text += "[hourly :00-:03]\nPTY=1\nMS=0\nPLAYOUT=OFF\n";
    text += "[hourly :30-:32]\nTA=1\nTEXT=Traffic\n";
    text += "[daily 06:00-22:00 every 30]\nTEXT=Listen again\nTEXT=Requests\nTEXT=Call us\n";
    int entries = 4;
    for (int day = 0; day < 7; ++day) {
        for (int hour = 0; hour < 24 && entries < 172; ++hour) {
            text += "[" + std::string(days[day]) + " " + std::to_string(hour) + ":00-" +
                    std::to_string(hour) + ":55]\nTEXT=Show " + std::to_string(entries) +
                    "\nPTY=" + std::to_string(entries % 32) + "\n";
            ++entries;
        }
    }
    for (int day = 1; entries < 200; ++day, ++entries) {
        text += "[2027-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                " 18:00-20:00]\nTEXT=Special " + std::to_string(day) + "\n";
    }
    return text;
}

class Berlin {
public:
    Berlin() {
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
        Reading reading = ReadSchedule(WeekOfShows(), seconds{10});
        if (!reading.schedule || reading.schedule->entries.size() != 200) {
            throw std::logic_error("the benchmark's schedule does not read as 200 entries");
        }
        schedule = std::move(*reading.schedule);
    }

    Schedule schedule;
    const tarvix::LocalTime& zone = tarvix::MachineLocalTime();
    // A Thursday in the middle of a show, with texts taking turns.
    const sys_seconds at = sys_days{2026y / December / 17} + hours{9} + minutes{17} + seconds{5};
};

void StateOfTheAir(benchmark::State& state) {
    const Berlin berlin;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StateAt(berlin.schedule, berlin.at, berlin.zone));
    }
}
BENCHMARK(StateOfTheAir)->Unit(benchmark::kMillisecond);

void NextChangeOnTheAir(benchmark::State& state) {
    const Berlin berlin;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NextChange(berlin.schedule, berlin.at, berlin.zone));
    }
}
BENCHMARK(NextChangeOnTheAir)->Unit(benchmark::kMillisecond);

void ChangesOfTheComingDay(benchmark::State& state) {
    const Berlin berlin;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChangesWithin(berlin.schedule, berlin.at, hours{24}, berlin.zone));
    }
}
BENCHMARK(ChangesOfTheComingDay)->Unit(benchmark::kMillisecond);

// The conversions alone, a week of openings: what the three above spend most of their time on.
void LocalTimesOfAWeek(benchmark::State& state) {
    const Berlin berlin;
    const local_days monday{2026y / December / 14};
    for (auto _ : state) {
        for (minutes at{0}; at < days{7}; at += minutes{30}) {
            benchmark::DoNotOptimize(berlin.zone.FirstInstant(monday + at));
        }
    }
}
BENCHMARK(LocalTimesOfAWeek)->Unit(benchmark::kMillisecond);

}  // namespace
