#include "tests/support/ZoneScope.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace tarvix::test {

using namespace std::chrono;

ZoneScope::ZoneScope(const char* zone) {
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
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    const std::string copy(text);
    const int read = std::sscanf(copy.c_str(), "%d-%u-%u %d:%d:%d", &year, &month, &day, &hour,
                                 &minute, &second);
    if (read < 5) throw std::invalid_argument("not a date and time: " + copy);
    return local_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} +
           hours{hour} + minutes{minute} + seconds{second};
}

sys_seconds UtcAt(std::string_view text) {
    return sys_seconds{LocalAt(text).time_since_epoch()};
}

}  // namespace tarvix::test
