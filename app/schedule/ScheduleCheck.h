#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

#include "schedule/Schedule.h"

namespace tarvix {

// The schedule's text as the operator edits it, read as the window would take it once stored.
struct ScheduleCheck {
    std::optional<schedule::Schedule> schedule;  // none while there is an error
    QStringList errors;  // "line 7: 25:00 is not a time", in the order of the lines
};

// Reads `text` with the link's minimum radiotext hold. Besides the reader's errors, a line with
// a character the system's code page has no byte for is an error of that line: it could not be
// stored as typed.
ScheduleCheck CheckSchedule(const QString& text, std::chrono::seconds radiotextHold);

}  // namespace tarvix
