/*
 * Reads the schedule text line by line into entries and gathers the errors instead of stopping at
 * the first. ReadSchedule numbers the lines and feeds them to Reader, where a header opens a new
 * entry and a command fills the latest one, so the order of the lines decides what belongs
 * together. Finish comes last, as it moves the result out: one error is enough for it to return no
 * schedule.
 */
#include "schedule/Reader.h"

#include <algorithm>

#include "playout/Command.h"
#include "playout/Stream.h"
#include "rds/Vocabulary.h"
#include "schedule/Header.h"
#include "schedule/Words.h"

namespace tarvix::schedule {
namespace {

using std::chrono::minutes;

std::string CommandWord(std::string_view line) {
    return Shown(Trimmed(line.substr(0, line.find('='))));
}

// Why the link does not take the line, in words.
std::string CommandError(std::string_view line, playout::Answer answer) {
    switch (answer) {
        case playout::Answer::Unknown:
            if (line.find('=') == std::string_view::npos) {
                return Shown(Trimmed(line)) + " is neither a header [days HH:MM] nor a command";
            }
            return CommandWord(line) +
                   "= is not a command: TEXT=, RT=, RT1=, TA=, TP=, PTY=, MS= or PLAYOUT=OFF";
        case playout::Answer::Refused:
            return CommandWord(line) + "= is refused: the station's identity stays the operator's";
        case playout::Answer::TooLong:
            return "longer than " + std::to_string(playout::kMaxLine) + " bytes";
        case playout::Answer::WrongValue:
        case playout::Answer::Ok:
            break;
    }
    // What remains is a wrong value, since Command asks for a reason only when the answer is not
    // Ok. The message names the range: PTY takes a number, the other items with a limited value
    // are flags.
    const std::size_t equals = line.find('=');
    const std::string_view value = Trimmed(line.substr(equals + 1));
    const bool programmeType = SameWord(Trimmed(line.substr(0, equals)), "pty");
    const std::string range = programmeType ? "0 to 31" : "0 or 1";
    if (value.empty()) return CommandWord(line) + "= needs a value: " + range;
    return Shown(value) + " is not a value of " + CommandWord(line) + ": " + range;
}

// The window's length in local time; the end must be set. % keeps the sign, so a period is added
// before the second %: 23:55-00:05 gives 5 - 1435 = -1430, then 10 minutes.
minutes Length(const When& when) {
    const minutes period = when.days == When::Days::Hourly ? minutes{60} : minutes{24 * 60};
    return ((*when.end - when.start) % period + period) % period;
}

// TA=1 switches receivers over to the station: only for a window that surely ends soon.
void CheckAnnouncement(const Entry& entry, std::vector<LineError>& errors) {
    // The error carries the line of the TA command, not of the header, so the operator is led to
    // the value that the window does not suit. A window of exactly the longest length passes.
    for (const Value& value : entry.Of(Setting::TA)) {
        if (value.text != rds::FlagValue(1)) continue;
        if (!entry.when.end) {
            errors.push_back({value.line, "TA=1 needs a window with an end, at most " +
                                              std::to_string(kLongestAnnouncement.count()) +
                                              " minutes after its start"});
        } else if (Length(entry.when) > kLongestAnnouncement) {
            errors.push_back({value.line, "TA=1 stays on at most " +
                                              std::to_string(kLongestAnnouncement.count()) +
                                              " minutes; this window lasts " +
                                              std::to_string(Length(entry.when).count())});
        }
    }
}

class Reader {
public:
    explicit Reader(std::chrono::seconds radiotextHold) : radiotextHold_(radiotextHold) {}

    void Line(int number, std::string_view line) {
        // ReadSchedule splits at LF only, so a CR LF text leaves the CR here. It goes before the
        // length check, so that it does not count towards the limit.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Comes before the test for comments, so an overlong comment line is an error too.
        if (line.size() > playout::kMaxLine) {
            Error(number, CommandError(line, playout::Answer::TooLong));
            return;
        }
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed.front() == '#') return;
        if (trimmed.front() == '[') {
            Header(number, trimmed);
        } else {
            // Gets the line untrimmed, so that ReadCommand sees the spaces around a text as they
            // were written.
            Command(number, line);
        }
    }

    Reading Finish() {
        for (const Entry& entry : schedule_.entries) CheckAnnouncement(entry, errors_);
        // The announcement errors were added after those of all lines, so they have to be sorted
        // in; a stable sort keeps several errors of one line in the order they were found.
        std::stable_sort(errors_.begin(), errors_.end(),
                         [](const LineError& a, const LineError& b) { return a.line < b.line; });
        if (!errors_.empty()) return {std::nullopt, std::move(errors_)};
        return {std::move(schedule_), {}};
    }

private:
    void Error(int line, std::string reason) { errors_.push_back({line, std::move(reason)}); }

    void Header(int number, std::string_view trimmed) {
        // The lines below belong to this header even when it is wrong, so that they are checked
        // on their own and not all reported as coming before any header.
        Entry& entry = schedule_.entries.emplace_back();
        entry.line = number;
        // The first ] closes the header, so a later one may stand in the comment behind it.
        const std::size_t close = trimmed.find(']');
        if (close == std::string_view::npos) {
            Error(number, "a header ends with ]");
            return;
        }
        const std::string_view after = Trimmed(trimmed.substr(close + 1));
        if (!after.empty() && after.front() != '#') {
            Error(number, Shown(after) + " after ] is not understood");
            return;
        }
        // Leaves out both brackets: in "[daily 06:00]" the ] is at 12, and the 11 characters from
        // 1 are passed on.
        HeaderReading reading = ReadHeader(trimmed.substr(1, close - 1), radiotextHold_);
        if (!reading.error.empty()) {
            Error(number, std::move(reading.error));
            return;
        }
        entry.when = reading.when;
    }

    void Command(int number, std::string_view line) {
        if (schedule_.entries.empty()) {
            Error(number, Shown(Trimmed(line)) + " comes before any header [days HH:MM]");
            return;
        }
        Entry& entry = schedule_.entries.back();
        const std::size_t equals = line.find('=');
        // PLAYOUT is handled before ReadCommand is asked, because it is the schedule's own setting
        // and has no item in the link.
        if (equals != std::string_view::npos &&
            SameWord(Trimmed(line.substr(0, equals)), "playout")) {
            if (!SameWord(Trimmed(line.substr(equals + 1)), "off")) {
                Error(number, "PLAYOUT takes only OFF");
                return;
            }
            Set(entry, Setting::PlayoutOff, Value{std::string(kPlayoutOff), number});
            return;
        }
        playout::CommandResult result = playout::ReadCommand(line);
        if (result.answer != playout::Answer::Ok) {
            Error(number, CommandError(line, result.answer));
            return;
        }
        // The update is read only here, after the answer has proved to be Ok. SettingOf turns the
        // link's item into the place where the entry keeps the value.
        Set(entry, SettingOf(result.update->item), Value{std::move(result.update->value), number});
    }

    // RT values are appended in the order of their lines, which is the order of their turns. For
    // the others the first value stays and a second is an error that names the first one's line.
    void Set(Entry& entry, Setting setting, Value value) {
        std::vector<Value>& values = entry.values[Index(setting)];
        if (setting != Setting::RT && !values.empty()) {
            Error(value.line, std::string(SettingName(setting)) +
                                  " is set twice in this entry (line " +
                                  std::to_string(values.front().line) + ")");
            return;
        }
        values.push_back(std::move(value));
    }

    std::chrono::seconds radiotextHold_;
    Schedule schedule_;
    std::vector<LineError> errors_;
};

}  // namespace

std::string ErrorText(const LineError& error) {
    if (error.line == 0) return error.reason;
    return "line " + std::to_string(error.line) + ": " + error.reason;
}

Reading ReadSchedule(std::string_view text, std::chrono::seconds radiotextHold) {
    if (text.size() > kLongestSchedule) {
        return {std::nullopt,
                {{0, "the schedule is longer than " + std::to_string(kLongestSchedule / 1024) +
                         " KiB"}}};
    }
    Reader reader(radiotextHold);
    int number = 1;
    while (true) {
        const std::size_t end = text.find('\n');
        reader.Line(number, text.substr(0, end));
        // The last piece has no LF and is read before the loop ends, so a final line without a
        // line break counts. A text that ends in LF gives one more, empty line, which Line passes
        // over; an empty text gives a schedule without entries, not an error.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
        ++number;
    }
    return reader.Finish();
}

}  // namespace tarvix::schedule
