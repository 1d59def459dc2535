#pragma once

#include <QString>
#include <optional>

namespace tarvix {

// The schedule's text in a file of the operator's: UTF-8, so that it can be edited anywhere
// and moved between machines of different code pages.

struct ImportedSchedule {
    QString text;
    std::optional<QString> refusal;  // why the file was not taken; `text` is then empty
};

// A file's text, or why it was refused: it cannot be read, is not UTF-8, or is longer than a
// stored schedule may be. A byte order mark is passed over and CR LF read as one line break.
ImportedSchedule ImportScheduleFile(const QString& path);

// Writes `text` as UTF-8, whole or not at all; gives why it failed.
std::optional<QString> ExportScheduleFile(const QString& path, const QString& text);

}  // namespace tarvix
