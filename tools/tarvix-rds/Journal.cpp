#include "tools/tarvix-rds/Journal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <system_error>

#include "tools/tarvix-rds/ToolError.h"

namespace tarvix::tool {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Unreadable(const std::filesystem::path& path) {
    return "cannot read " + path.string() + ": " + std::strerror(errno);
}

// The file's bytes, or nothing when there is no such file; throws ToolError when it cannot be
// read. Read from its start without a seek, so that a pipe serves as well as a file.
std::optional<std::string> ReadIfThere(const std::filesystem::path& path) {
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
    if (!file && errno == ENOENT) return std::nullopt;
    if (!file) throw ToolError(Unreadable(path));
    std::string bytes;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        bytes.append(buffer, n);
    }
    if (std::ferror(file.get())) throw ToolError(Unreadable(path));
    return bytes;
}

// The calls of the lines in `text`, the first of which is line `firstLine`.
std::vector<JournalCall> ParseLines(const std::filesystem::path& path, std::string_view text,
                                    std::size_t firstLine) {
    std::vector<JournalCall> calls;
    std::size_t number = firstLine;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) {
            try {
                calls.push_back({number, sim::ParseJournalLine(line)});
            } catch (const sim::JournalLineError& error) {
                throw ToolError(path.string() + ":" + std::to_string(number) + ": " + error.what());
            }
        }
        ++number;
    }
    return calls;
}

}  // namespace

std::vector<JournalCall> ReadJournal(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadIfThere(path);
    if (!bytes) throw ToolError(Unreadable(path));
    return ParseLines(path, *bytes, 1);
}

JournalFollower::News JournalFollower::Look() {
    News news;
    std::optional<FileStamp> stamp;
    try {
        stamp = StampOf(path_);
    } catch (const std::system_error& error) {
        throw ToolError("cannot read " + path_.string() + ": " + error.code().message());
    }
    if (stamp && stamp == seen_) return news;
    // A file removed since the look is missing until the next one.
    const std::optional<std::string> text = stamp ? ReadIfThere(path_) : std::nullopt;
    if (!text) {
        // Whatever comes in its place begins anew, even where it takes the old file's number.
        lost_ = seen_.has_value();
        news.missing = true;
        return news;
    }
    const bool anotherFile = lost_ || (seen_ && !seen_->SameFile(*stamp));
    lost_ = false;
    const std::string_view bytes = *text;
    const std::string_view read = bytes.substr(0, std::min(offset_, bytes.size()));
    if (anotherFile || bytes.size() < offset_ ||
        (offset_ > 0 && std::hash<std::string_view>{}(read) != prefixHash_)) {
        news.startedOver = true;
        offset_ = 0;
        lines_ = 0;
    }
    seen_ = stamp;
    const std::size_t complete = bytes.rfind('\n') + 1;  // 0 when no line is complete yet
    const std::string_view lines = bytes.substr(offset_, complete - offset_);
    news.calls = ParseLines(path_, lines, lines_ + 1);
    offset_ += lines.size();
    prefixHash_ = std::hash<std::string_view>{}(bytes.substr(0, offset_));
    for (const char c : lines) lines_ += c == '\n' ? 1 : 0;
    return news;
}

}  // namespace tarvix::tool
