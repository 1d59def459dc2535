#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileStamp.h"
#include "sim/JournalLine.h"

namespace tarvix::tool {

// A card call and the journal line it came from, counted from 1.
struct JournalCall {
    std::size_t line = 0;
    sim::CardCall call;
};

// Every call of a journal file. Throws ToolError naming the file when it cannot be read, and
// the file and line number at the first line that is not a journal line. Empty lines and a
// carriage return before a line end are allowed.
std::vector<JournalCall> ReadJournal(const std::filesystem::path& path);

// A journal that another program is still writing, followed by its name as `tail -F` follows
// a file: each look gives the calls of the lines completed since the last one. A journal that
// is missing is waited for. One that was replaced by another file, became shorter, or no longer
// begins with the lines already read (truncated and written again between two looks) started
// afresh, and is read again from its beginning.
class JournalFollower {
public:
    explicit JournalFollower(std::filesystem::path path) : path_(std::move(path)) {}

    struct News {
        bool missing = false;      // there is no such file now
        bool startedOver = false;  // the calls begin a journal anew
        std::vector<JournalCall> calls;
    };
    // Throws ToolError as ReadJournal does.
    News Look();

private:
    std::filesystem::path path_;
    std::optional<FileStamp> seen_;  // the file as of the latest look that read it
    bool lost_ = false;              // the file went missing since
    std::size_t offset_ = 0;         // the bytes of complete lines read so far
    std::size_t prefixHash_ = 0;     // of those bytes
    std::size_t lines_ = 0;
};

}  // namespace tarvix::tool
