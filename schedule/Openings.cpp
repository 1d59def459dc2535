/*
 * Expands a schedule's entries into windows with real instants for a range of local days. Openings
 * picks the days an entry matches, and Add turns each base day or hour into at most one opening,
 * with one Instants cache shared by the whole call. The result follows the order of the entries,
 * not of time, and each opening keeps its entry's index.
 */
#include "schedule/Openings.h"

#include <algorithm>
#include <map>

#include "rds/Vocabulary.h"

namespace tarvix::schedule {
namespace {

using namespace std::chrono;

// Entries share their times of day, and a conversion asks the system several times.
class Instants {
public:
    explicit Instants(const LocalTime& zone) : zone_(zone) {}

    sys_seconds At(local_seconds local) {
        const auto known = cache_.find(local);
        if (known != cache_.end()) return known->second;
        const sys_seconds instant = zone_.FirstInstant(local);
        cache_.emplace(local, instant);
        return instant;
    }

private:
    const LocalTime& zone_;
    std::map<local_seconds, sys_seconds> cache_;
};

bool AnnouncesTraffic(const Entry& entry) {
    const auto& values = entry.Of(Setting::TA);
    // Looking at the first value is enough, as the reader refuses a second TA in one entry.
    return !values.empty() && values.front().text == rds::FlagValue(1);
}

// The window that opens at `base` + the start, `period` being the day or the hour.
void Add(const Entry& entry, std::size_t index, local_seconds base, minutes period,
         Instants& instants, std::vector<Opening>& openings) {
    const When& when = entry.when;
    Opening opening{instants.At(base + when.start), std::nullopt, index};
    if (when.end) {
        // For 22:00-06:00 the end is less than the start, so a day is added; an hourly :55-:05
        // closes five minutes into the next hour.
        const local_seconds end = base + *when.end + (*when.end < when.start ? period : minutes{0});
        sys_seconds endInstant = instants.At(end);
        if (AnnouncesTraffic(entry)) {
            // The cap is applied to instants, not local times. Where clocks go back from 03:00 to
            // 02:00, a window 02:55-03:05 would really last 70 minutes; here it ends after 15.
            endInstant = std::min(endInstant, opening.start + kLongestAnnouncement);
        }
        // When clocks skip from 02:00 to 03:00, both ends of 02:10-02:40 become the same instant,
        // and no opening is added.
        if (endInstant <= opening.start) return;
        opening.end = endInstant;
    }
    openings.push_back(opening);
}

bool Matches(const When& when, local_days day) {
    switch (when.days) {
        case When::Days::Daily:
        case When::Days::Hourly:
            return true;
        case When::Days::Weekdays:
            // The shift binds tighter than the &, so this tests the day's own bit; c_encoding()
            // counts from Sunday as 0, as the header's day names do.
            return (when.weekdays >> weekday{day}.c_encoding() & 1U) != 0;
        case When::Days::Date:
            return local_days{when.date} == day;
    }
    return false;
}

}  // namespace

std::vector<Opening> Openings(const Schedule& schedule, local_days first, local_days last,
                              const LocalTime& zone) {
    Instants instants(zone);
    std::vector<Opening> openings;
    for (std::size_t index = 0; index < schedule.entries.size(); ++index) {
        const Entry& entry = schedule.entries[index];
        const When& when = entry.when;
        if (std::none_of(kSettings.begin(), kSettings.end(),
                         [&entry](Setting setting) { return entry.Sets(setting); })) {
            continue;
        }
        // A date opens once, so the loop below, which begins at `first`, would miss a value that
        // is still in effect from an earlier day.
        if (when.days == When::Days::Date && !when.end && local_days{when.date} < first) {
            Add(entry, index, local_days{when.date}, days{1}, instants, openings);
            continue;
        }
        for (local_days day = first; day <= last; day += days{1}) {
            if (!Matches(when, day)) continue;
            if (when.days == When::Days::Hourly) {
                for (hours hour{0}; hour < days{1}; ++hour) {
                    Add(entry, index, day + hour, hours{1}, instants, openings);
                }
            } else {
                Add(entry, index, day, days{1}, instants, openings);
            }
        }
    }
    return openings;
}

}  // namespace tarvix::schedule
