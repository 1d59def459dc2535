#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tarvix::test {

// The machine's zone for one test: sets TZ and calls tzset, and puts both back after.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone);
    ~ZoneScope();
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::optional<std::string> before_;
};

// "2026-12-18 22:30" or "2026-12-18 22:30:15", as a local date and time.
std::chrono::local_seconds LocalAt(std::string_view text);
// The same form, as an instant in UTC.
std::chrono::sys_seconds UtcAt(std::string_view text);

}  // namespace tarvix::test
