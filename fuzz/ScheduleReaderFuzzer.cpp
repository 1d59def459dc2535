// A schedule's text as the operator may type it. Whatever it holds, the reader gives a schedule
// or errors, never both: each error names a line of the text and is one printable line. What a
// schedule sets is what the link takes. At an instant of 2026-2027 in Berlin, with its changes
// of time, the next change is a change: the values or their lines differ there, and not a second
// before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/PlayoutCheck.h"
#include "platform/LocalTime.h"
#include "schedule/Schedule.h"

namespace {

using namespace std::chrono;
using tarvix::fuzz::Require;
using tarvix::fuzz::RequireCardValue;
using namespace tarvix::schedule;

int Lines(std::string_view text) {
    int lines = 1;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

void CheckErrors(const Reading& reading, std::string_view text) {
    Require(!reading.schedule.has_value(), "errors or a schedule, not both");
    for (const LineError& error : reading.errors) {
        Require(error.line >= 0 && error.line <= Lines(text), "an error names a line of the text");
        Require(!error.reason.empty(), "an error has a reason");
        for (const char c : ErrorText(error)) {
            const auto byte = static_cast<unsigned char>(c);
            Require(byte >= 0x20 && byte != 0x7F, "an error is one printable line");
        }
    }
}

void CheckSchedule(const Schedule& schedule) {
    for (const Entry& entry : schedule.entries) {
        Require(entry.when.every >= seconds{10}, "texts stay at least 10 s");
        for (const Setting setting : kSettings) {
            Require(setting == Setting::RT || entry.Of(setting).size() <= 1,
                    "only texts take turns");
            for (const Value& value : entry.Of(setting)) {
                if (const auto item = LinkItem(setting)) {
                    RequireCardValue(tarvix::playout::Update{*item, value.text});
                }
                if (setting == Setting::TA && value.text == "1") {
                    Require(entry.when.end.has_value(), "TA=1 only with an end");
                }
            }
        }
    }
}

void CheckChange(const Schedule& schedule, sys_seconds at) {
    const tarvix::LocalTime& zone = tarvix::MachineLocalTime();
    const State now = StateAt(schedule, at, zone);
    for (const auto& inEffect : now.settings) {
        if (inEffect) Require(inEffect->since <= at, "in effect since no later than now");
    }
    const auto next = NextChange(schedule, at, zone);
    if (!next) return;
    Require(*next > at, "the next change comes later");
    Require(!SameValues(StateAt(schedule, *next, zone), now), "the next change changes");
    Require(SameValues(StateAt(schedule, *next - seconds{1}, zone), now),
            "nothing changes before the next change");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Two bytes choose the hour of 2026-2027, one the minute; the rest is the text.
    if (size < 3) return 0;
    const unsigned hour = static_cast<unsigned>(data[0] << 8 | data[1]) % (2 * 365 * 24);
    const unsigned minute = data[2] % 60;
    const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

    const Reading reading = ReadSchedule(text, seconds{data[2] % 40});
    if (!reading.errors.empty()) {
        CheckErrors(reading, text);
        return 0;
    }
    Require(reading.schedule.has_value(), "no errors, a schedule");
    CheckSchedule(*reading.schedule);
    CheckChange(*reading.schedule, sys_days{2026y / January / 1} + hours{hour} + minutes{minute});
    return 0;
}
