// The start-up entry on desktops that follow the XDG autostart convention: a desktop entry in
// the machine-wide autostart folder, whose Exec value is the entry's data. The folder stands for
// the Run key and the file for the value "TARVIX ULTRA 3.0": a folder the process may not write
// is a key it may not open for writing, with the same results and messages.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "ProgramPath.h"
#include "StartupEntry.h"
#include "WriteRights.h"

namespace tarvix {
namespace {

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kValueName = "TARVIX ULTRA 3.0";
constexpr const char* kFileName = "tarvix-panel.desktop";
constexpr std::string_view kEntryGroup = "[Desktop Entry]";

// "autostart" in the first folder of $XDG_CONFIG_DIRS, the machine-wide configuration.
std::filesystem::path AutostartFolder() {
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    const std::string_view list = dirs ? dirs : "";
    const std::string_view first = list.substr(0, list.find(':'));
    return std::filesystem::path(first.empty() ? std::string_view("/etc/xdg") : first) /
           "autostart";
}

// The folder opened with read and write access, as the Run key is opened.
bool OpensForWriting(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && MayWrite(folder);
}

// As OpensForWriting, creating the folder and its missing levels first where that is allowed.
bool CreatesForWriting(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::exists(folder, error) &&
        MayWrite(NearestExistingFolder(folder.parent_path()))) {
        std::filesystem::create_directories(folder, error);
    }
    return OpensForWriting(folder);
}

// The program's path as one quoted argument of an Exec key. Inside the quotes that key reserves
// the double quote, the backquote, the dollar sign and the backslash, which take a backslash,
// and the per cent sign, which is doubled; an ordinary path is simply put between quotes.
std::string QuotedProgramPath() {
    std::string quoted = "\"";
    for (const char c : ProgramPath().string()) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// A text as a desktop entry stores a string value on one line.
std::string EscapeEntryString(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    if (!escaped.empty() && escaped.front() == ' ') escaped.replace(0, 1, "\\s");
    return escaped;
}

std::string UnescapeEntryString(std::string_view stored) {
    std::string text;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != '\\' || i + 1 == stored.size()) {
            text += stored[i];
            continue;
        }
        switch (stored[++i]) {
            case 's':
                text += ' ';
                break;
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case '\\':
                text += '\\';
                break;
            default:
                text += '\\', text += stored[i];
        }
    }
    return text;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The Exec value of the file's "[Desktop Entry]" group; empty when the group has none, which
// makes the entry no text at all, as a registry value of another type is.
std::optional<std::string> ExecValue(std::string_view content) {
    bool inEntryGroup = false;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() == '[') {
            inEntryGroup = line == kEntryGroup;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inEntryGroup || equals == std::string_view::npos) continue;
        if (TrimBlanks(line.substr(0, equals)) != "Exec") continue;
        std::string_view stored = line.substr(equals + 1);
        while (!stored.empty() && (stored.front() == ' ' || stored.front() == '\t')) {
            stored.remove_prefix(1);
        }
        return UnescapeEntryString(stored);
    }
    return std::nullopt;
}

// The whole file; empty when it is missing or cannot be read as a file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> content;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        content.emplace();
        std::array<char, 4096> buffer{};
        ssize_t n = 0;
        while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) {
            content->append(buffer.data(), static_cast<std::size_t>(n));
        }
        if (n < 0) content.reset();
    }
    ::close(fd);
    return content;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Replaces the file in one step: a new file is written and synced beside it, then renamed over
// it, so that a logon never finds half an entry and a write that returned is on the disk.
bool ReplaceFileDurably(const std::filesystem::path& path, std::string_view content) {
    const std::filesystem::path folder = path.parent_path();
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folderFd >= 0 && ::fsync(folderFd) == 0;
    if (folderFd >= 0) ::close(folderFd);
    return synced;
}

}  // namespace

void SetStartWithWindows(bool on) {
    const std::filesystem::path folder = AutostartFolder();
    if (on) {
        if (!CreatesForWriting(folder)) {
            throw StartupEntryError(std::string("Failed to create key ") + kRunKey);
        }
        const std::string entry = std::string(kEntryGroup) +
                                  "\nType=Application\nName=" + kValueName +
                                  "\nExec=" + EscapeEntryString(QuotedProgramPath()) + "\n";
        if (!ReplaceFileDurably(folder / kFileName, entry)) {
            throw StartupEntryError(std::string("Failed to set data for '") + kValueName + "'");
        }
        return;
    }
    // Switching off without the right to change the folder leaves the entry as it is, and an
    // entry that is not there is the state wanted anyway: neither is reported.
    if (OpensForWriting(folder)) ::unlink((folder / kFileName).c_str());
}

std::string ReadStartWithWindows() {
    const std::filesystem::path folder = AutostartFolder();
    if (!OpensForWriting(folder)) return "empty";
    const std::optional<std::string> content = ReadWholeFile(folder / kFileName);
    if (!content) return "empty";
    // A file of no bytes is a value of size 0: the empty text, whatever it was meant to be.
    if (content->empty()) return {};
    const std::optional<std::string> exec = ExecValue(*content);
    if (!exec) throw StartupEntryError(std::string("Invalid data type for '") + kValueName + "'");
    return exec->substr(0, exec->find('\0'));
}

}  // namespace tarvix
