#include <windows.h>

#include <string>

#include "platform/SmallFile.h"

namespace tarvix {
namespace {

SmallFileProblem SystemProblem(DWORD error) {
    char* text = nullptr;
    const DWORD size = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string said = size > 0 ? std::string(text, size) : "error " + std::to_string(error);
    LocalFree(text);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == '.')) {
        said.pop_back();
    }
    return {said};
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

std::variant<std::string, SmallFileProblem> ReadSmallFile(const std::filesystem::path& path,
                                                          std::size_t largest) {
    // A folder opens only with backup semantics: without a look first it would fail to open
    // as "access denied", which says nothing of what stands in the file's place.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return SmallFileProblem{"is a folder, not a file"};
    }
    // Shared every way, so that the writer may go on writing, renaming or deleting.
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return SystemProblem(GetLastError());
    // A pipe or a console would hold a read: only a file on a disk is read.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        return SmallFileProblem{"is not a regular file (a pipe or a device); it is not read"};
    }
    std::string content(largest + 1, '\0');
    std::size_t filled = 0;
    while (filled < content.size()) {
        DWORD got = 0;
        if (!ReadFile(file.get(), content.data() + filled,
                      static_cast<DWORD>(content.size() - filled), &got, nullptr)) {
            return SystemProblem(GetLastError());
        }
        if (got == 0) break;
        filled += got;
    }
    if (filled > largest) {
        return SmallFileProblem{"is larger than " + std::to_string(largest) + " bytes", true};
    }
    content.resize(filled);
    return content;
}

}  // namespace tarvix
