/*
 * Converts between instants and the machine's local time through the C library. ToLocal maps an
 * instant directly. FirstInstant takes mktime's answer only as a starting point and passes it to
 * FirstInstantNear, which calls back into ToLocal to settle repeated and skipped times.
 */
#include <cerrno>
#include <ctime>
#include <system_error>

#include "platform/LocalTime.h"
#include "platform/LocalTimeSearch.h"

namespace tarvix {
namespace {

using namespace std::chrono;

class PosixLocalTime final : public LocalTime {
public:
    local_seconds ToLocal(sys_seconds instant) const override {
        // localtime_r need not look at TZ again by itself; tzset makes a changed zone count.
        ::tzset();
        const std::time_t time = instant.time_since_epoch().count();
        std::tm fields{};
        if (::localtime_r(&time, &fields) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "localtime_r");
        }
        // tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024.
        const local_days day{year{fields.tm_year + 1900} / (fields.tm_mon + 1) / fields.tm_mday};
        return day + hours{fields.tm_hour} + minutes{fields.tm_min} + seconds{fields.tm_sec};
    }

    sys_seconds FirstInstant(local_seconds local) const override {
        const local_days day = floor<days>(local);
        const year_month_day date{day};
        const hh_mm_ss time{local - day};
        std::tm fields{};
        fields.tm_year = static_cast<int>(date.year()) - 1900;
        fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
        fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
        fields.tm_hour = static_cast<int>(time.hours().count());
        fields.tm_min = static_cast<int>(time.minutes().count());
        fields.tm_sec = static_cast<int>(time.seconds().count());
        // Leaves it to mktime to work out whether daylight saving is in force.
        fields.tm_isdst = -1;
        // A successful mktime need not clear errno, and a stale value would turn a valid -1 into
        // an error.
        errno = 0;
        const std::time_t reading = std::mktime(&fields);
        // -1 is also the last second of 1969: only errno tells them apart.
        if (reading == -1 && errno != 0) {
            throw std::system_error(errno, std::generic_category(), "mktime");
        }
        return FirstInstantNear(*this, local, sys_seconds{seconds{reading}});
    }
};

}  // namespace

const LocalTime& MachineLocalTime() {
    // Built once, on the first call; it has no fields, so callers can share it.
    static const PosixLocalTime machine;
    return machine;
}

}  // namespace tarvix
