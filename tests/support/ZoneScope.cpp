/*
 * Switches the process's time zone for a scope and turns fixed-form text into chrono time points.
 * The zone is process-wide state, so scopes must nest, and threads should not use local time while
 * one changes it.
 */
#include "tests/support/ZoneScope.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace tarvix::test {

using namespace std::chrono;

ZoneScope::ZoneScope(const char* zone) {
    // Kept as a copy, because the setenv below may invalidate the pointer.
    if (const char* now = std::getenv("TZ")) before_ = now;
    ::setenv("TZ", zone, 1);
    ::tzset();
}

ZoneScope::~ZoneScope() {
    if (before_) {
        ::setenv("TZ", before_->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

local_seconds LocalAt(std::string_view text) {
    // YYYY-MM-DD HH:MM, then :SS or nothing.
    if (text.size() != 16 && text.size() != 19) {
        throw std::invalid_argument("not a date and time: " + std::string(text));
    }
    const auto number = [text](std::size_t at, std::size_t length) {
        int value = 0;
        const auto [end, error] =
            std::from_chars(text.data() + at, text.data() + at + length, value);
        // The whole field must be a number: "3x" stops at the x and is refused.
        if (error != std::errc{} || end != text.data() + at + length) {
            throw std::invalid_argument("not a date and time: " + std::string(text));
        }
        return value;
    };
    const local_days day{std::chrono::year{number(0, 4)} /
                         std::chrono::month{static_cast<unsigned>(number(5, 2))} /
                         std::chrono::day{static_cast<unsigned>(number(8, 2))}};
    const seconds second{text.size() == 19 ? number(17, 2) : 0};
    return day + hours{number(11, 2)} + minutes{number(14, 2)} + second;
}

sys_seconds UtcAt(std::string_view text) {
    // Only relabels the count: "2026-12-18 22:30" becomes 22:30 UTC, whatever TZ says.
    return sys_seconds{LocalAt(text).time_since_epoch()};
}

}  // namespace tarvix::test
