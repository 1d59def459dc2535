/*
 * Lists when the schedule changes a setting and words each change for display. ChangesWithin asks
 * a Timeline which opening wins each setting at the start of the span, then at each boundary up to
 * its end, and records a Change where the winning entry differs. Caption turns one Change into
 * text, choosing between a new value and the end of scheduling by whether change.value is set.
 */
#include "schedule/Changes.h"

#include <array>
#include <cstdio>

#include "rds/ProgrammeTypes.h"
#include "rds/Vocabulary.h"

namespace tarvix::schedule {
namespace {

using namespace std::chrono;

// Needs change.value to be set, which Caption checks first.
std::string ValueCaption(const Change& change) {
    const std::string& value = change.value->value;
    switch (change.setting) {
        case Setting::RT: {
            std::string caption = "RT \"" + value + "\"";
            // With 3 texts and 30 s this adds " and 2 more in turn every 30 s".
            if (change.texts > 1) {
                caption += " and " + std::to_string(change.texts - 1) + " more in turn every " +
                           std::to_string(change.every.count()) + " s";
            }
            return caption;
        }
        case Setting::PTY:
            // "07" becomes "PTY 7 Culture"; a value that cannot be read is shown as it stands.
            if (const auto code = rds::ReadProgrammeType(value)) {
                return "PTY " + std::to_string(*code) + " " + rds::ProgrammeTypeName(*code);
            }
            return "PTY " + value;
        case Setting::MS:
            return "MS " + value + (value == rds::FlagValue(1) ? " music" : " speech");
        case Setting::TA:
        case Setting::TP:
            return std::string(SettingName(change.setting)) + " " + value;
        case Setting::PlayoutOff:
            return "PLAYOUT=OFF";
    }
    return {};
}

std::string EndCaption(Setting setting) {
    if (setting == Setting::PlayoutOff) return "PLAYOUT back to playout";
    return std::string(SettingName(setting)) + " no longer scheduled";
}

}  // namespace

std::vector<Change> ChangesWithin(const Schedule& schedule, sys_seconds from, seconds span,
                                  const LocalTime& zone) {
    const sys_seconds to = from + span;
    const Timeline timeline(schedule, zone, from, to);
    // The winners at `from` are only the baseline: a value already in force then is not reported.
    std::array<const Opening*, kSettings.size()> winners{};
    for (const Setting setting : kSettings)
        winners[Index(setting)] = timeline.Winner(setting, from);

    std::vector<Change> changes;
    // A boundary exactly at `to` still counts.
    for (auto next = timeline.NextBoundary(from, false); next && *next <= to;
         next = timeline.NextBoundary(*next, false)) {
        for (const Setting setting : kSettings) {
            const Opening* winner = timeline.Winner(setting, *next);
            const Opening* before = winners[Index(setting)];
            winners[Index(setting)] = winner;
            // Entries are compared, not openings: when one opening of an entry gives way to
            // another of the same entry, the setting has not changed. Null on both sides is also
            // no change.
            const bool same = winner == nullptr
                                  ? before == nullptr
                                  : before != nullptr && before->entry == winner->entry;
            if (same) continue;
            Change change{*next, zone.ToLocal(*next), setting, std::nullopt, 0, seconds{0}};
            if (winner != nullptr) {
                const Entry& entry = timeline.EntryOf(*winner);
                change.value = timeline.ValueOf(*winner, setting, *next);
                change.texts = entry.Of(setting).size();
                change.every = entry.when.every;
            }
            changes.push_back(std::move(change));
        }
    }
    return changes;
}

std::string ClockTime(local_seconds at) {
    // floor rounds towards the past, so the time of day is not negative even before 1970. 08:30:00
    // prints as "08:30", 08:30:15 in full.
    const hh_mm_ss time{at - floor<days>(at)};
    std::array<char, 16> text{};
    if (time.seconds().count() == 0) {
        std::snprintf(text.data(), text.size(), "%02d:%02d", static_cast<int>(time.hours().count()),
                      static_cast<int>(time.minutes().count()));
    } else {
        std::snprintf(
            text.data(), text.size(), "%02d:%02d:%02d", static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    }
    return text.data();
}

std::string Caption(const Change& change) {
    const std::string time = ClockTime(change.localAt);
    if (!change.value) return time + " " + EndCaption(change.setting);
    return time + " " + ValueCaption(change) + ", line " + std::to_string(change.value->line);
}

}  // namespace tarvix::schedule
