#include <windows.h>

#include <system_error>

#include "platform/LocalTime.h"
#include "platform/LocalTimeSearch.h"

namespace tarvix {
namespace {

using namespace std::chrono;

[[noreturn]] void ThrowLastError(const char* what) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

// The zone's rules for the year, as the user has the zone now (the dynamic time zone), so that a
// date in another year follows that year's rules. The conversions take one year's rules, not the
// dynamic zone: Wine has no SystemTimeToTzSpecificLocalTimeEx, and stations run the panel under
// Wine too. A zone without a key name (Wine's, for a host zone it has no entry of) has only the
// rules it has now.
TIME_ZONE_INFORMATION RulesForYear(WORD year) {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    if (GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
        ThrowLastError("GetDynamicTimeZoneInformation");
    }
    TIME_ZONE_INFORMATION rules{};
    if (zone.TimeZoneKeyName[0] == L'\0') {
        if (GetTimeZoneInformation(&rules) == TIME_ZONE_ID_INVALID) {
            ThrowLastError("GetTimeZoneInformation");
        }
    } else if (!GetTimeZoneInformationForYear(year, &zone, &rules)) {
        ThrowLastError("GetTimeZoneInformationForYear");
    }
    return rules;
}

template <class Clock>
SYSTEMTIME ToSystemTime(time_point<Clock, seconds> moment) {
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    SYSTEMTIME fields{};
    fields.wYear = static_cast<WORD>(static_cast<int>(date.year()));
    fields.wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
    fields.wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
    fields.wDayOfWeek = static_cast<WORD>(weekday{day}.c_encoding());
    fields.wHour = static_cast<WORD>(time.hours().count());
    fields.wMinute = static_cast<WORD>(time.minutes().count());
    fields.wSecond = static_cast<WORD>(time.seconds().count());
    return fields;
}

template <class Clock>
time_point<Clock, seconds> FromSystemTime(const SYSTEMTIME& fields) {
    const auto day = time_point<Clock, days>{
        sys_days{year{fields.wYear} / fields.wMonth / fields.wDay}.time_since_epoch()};
    return day + hours{fields.wHour} + minutes{fields.wMinute} + seconds{fields.wSecond};
}

class Win32LocalTime final : public LocalTime {
public:
    local_seconds ToLocal(sys_seconds instant) const override {
        const SYSTEMTIME universal = ToSystemTime(instant);
        const TIME_ZONE_INFORMATION rules = RulesForYear(universal.wYear);
        SYSTEMTIME local{};
        if (!SystemTimeToTzSpecificLocalTime(&rules, &universal, &local)) {
            ThrowLastError("SystemTimeToTzSpecificLocalTime");
        }
        return FromSystemTime<local_t>(local);
    }

    sys_seconds FirstInstant(local_seconds local) const override {
        const SYSTEMTIME fields = ToSystemTime(local);
        const TIME_ZONE_INFORMATION rules = RulesForYear(fields.wYear);
        SYSTEMTIME universal{};
        if (!TzSpecificLocalTimeToSystemTime(&rules, &fields, &universal)) {
            ThrowLastError("TzSpecificLocalTimeToSystemTime");
        }
        return FirstInstantNear(*this, local, FromSystemTime<system_clock>(universal));
    }
};

}  // namespace

const LocalTime& MachineLocalTime() {
    static const Win32LocalTime machine;
    return machine;
}

}  // namespace tarvix
