// The start-up entry on desktops that follow the XDG autostart convention: a desktop entry in
// the machine-wide autostart folder, whose Exec value is the entry's data. The folder stands for
// the Run key and the file for the value "TARVIX ULTRA 3.0": a folder the process may not write
// is a key it may not open for writing, with the same results and messages.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/DesktopEntryText.h"
#include "platform/DurableFile.h"
#include "platform/ProgramPath.h"
#include "platform/StartupEntry.h"
#include "platform/StartupEntryNames.h"
#include "platform/WriteRights.h"

namespace tarvix {
namespace {

constexpr const char* kFileName = "tarvix-panel.desktop";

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

}  // namespace

void SetStartWithWindows(bool on) {
    const std::filesystem::path folder = AutostartFolder();
    if (on) {
        if (!CreatesForWriting(folder)) {
            throw StartupEntryError(std::string("Failed to create key ") + kRunKey);
        }
        const std::string entry =
            std::string(kEntryGroup) + "\nType=Application\nName=" + kValueName +
            "\nExec=" + EscapeEntryString(QuotedExecArgument(ProgramPath().string())) + "\n";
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
