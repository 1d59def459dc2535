#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// A journal that another program is still writing: each look gives the calls of the lines
// completed since the last one. A journal that became shorter was started afresh, and is
// read again from its beginning.
class JournalFollower {
public:
    explicit JournalFollower(std::filesystem::path path) : path_(std::move(path)) {}

    struct News {
        bool startedOver = false;
        std::vector<JournalCall> calls;
    };
    // Throws ToolError as ReadJournal does.
    News Look();

private:
    std::filesystem::path path_;
    std::uintmax_t offset_ = 0;  // the bytes of complete lines read so far
    std::size_t lines_ = 0;
};

}  // namespace tarvix::tool
