/*
 * Checks a schedule's text in two ways, for characters outside the code page and with the schedule
 * reader, and merges the findings into one list by line, handing out the schedule only if that
 * list is empty.
 */
#include "app/schedule/ScheduleCheck.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/Text8.h"

namespace tarvix {
namespace {

using LineMessage = std::pair<int, QString>;

// The first character of each line that the code page cannot hold; a line's other such
// characters would only repeat the reason.
std::vector<LineMessage> CodePageErrors(const QString& text) {
    std::vector<LineMessage> errors;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (decltype(lines.size()) i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        for (decltype(line.size()) at = 0, length = 1; at < line.size(); at += length) {
            // A pair of surrogates is one character.
            length = line[at].isHighSurrogate() && at + 1 < line.size() ? 2 : 1;
            const QString character = line.mid(at, length);
            if (!FitsText8(character)) {
                // Lines count from 1. The code is padded to four digits: 0x3B1 is shown as U+03B1,
                // while a five-digit code stays whole.
                errors.emplace_back(
                    static_cast<int>(i + 1),
                    QStringLiteral("line %1: \"%2\" (U+%3) has no place in the system's code page")
                        .arg(i + 1)
                        .arg(character)
                        .arg(QString::number(character.toUcs4().value(0), 16)
                                 .toUpper()
                                 .rightJustified(4, QLatin1Char('0'))));
                break;
            }
        }
    }
    return errors;
}

}  // namespace

// Both checks run over the whole text, so the operator sees the errors of both kinds at once.
ScheduleCheck CheckSchedule(const QString& text, std::chrono::seconds radiotextHold) {
    std::vector<LineMessage> errors = CodePageErrors(text);
    schedule::Reading reading = schedule::ReadSchedule(ToText8(text), radiotextHold);
    for (const schedule::LineError& error : reading.errors) {
        errors.emplace_back(error.line, FromText8(schedule::ErrorText(error)));
    }
    // The sort must be stable: where a line has errors of both kinds, the code-page error stays
    // ahead of the reader's.
    std::stable_sort(errors.begin(), errors.end(),
                     [](const LineMessage& a, const LineMessage& b) { return a.first < b.first; });
    ScheduleCheck check;
    for (LineMessage& error : errors) check.errors.append(std::move(error.second));
    // The reader's schedule is dropped even if the only error is a code-page one.
    if (check.errors.isEmpty()) check.schedule = std::move(reading.schedule);
    return check;
}

}  // namespace tarvix
