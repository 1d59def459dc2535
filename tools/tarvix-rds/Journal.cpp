#include "tools/tarvix-rds/Journal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/tarvix-rds/ToolError.h"

namespace tarvix::tool {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Unreadable(const std::filesystem::path& path) {
    return "cannot read " + path.string() + ": " + std::strerror(errno);
}

// The file's bytes from `offset` to its end; throws ToolError when it cannot be read.
std::string ReadFrom(const std::filesystem::path& path, std::uintmax_t offset) {
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
    if (!file) throw ToolError(Unreadable(path));
    if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) {
        throw ToolError(Unreadable(path));
    }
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
    return ParseLines(path, ReadFrom(path, 0), 1);
}

JournalFollower::News JournalFollower::Look() {
    News news;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    if (error) throw ToolError("cannot read " + path_.string() + ": " + error.message());
    if (size < offset_) {
        news.startedOver = true;
        offset_ = 0;
        lines_ = 0;
    }
    const std::string bytes = ReadFrom(path_, offset_);
    const std::size_t complete = bytes.rfind('\n') + 1;  // 0 when no line is complete yet
    const std::string_view lines = std::string_view(bytes).substr(0, complete);
    news.calls = ParseLines(path_, lines, lines_ + 1);
    offset_ += complete;
    for (const char c : lines) lines_ += c == '\n' ? 1 : 0;
    return news;
}

}  // namespace tarvix::tool
