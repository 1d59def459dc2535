// Whole-file reading and durable replacement with Win32 calls.
#include <windows.h>

#include <algorithm>
#include <array>

#include "platform/DurableFile.h"

namespace tarvix {
namespace {

// A handle that closes with the object.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (Valid()) CloseHandle(handle_);
    }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // Closes early to report the result, which the destructor cannot do. The invalid value left
    // behind keeps the destructor from closing the handle a second time.
    bool Close() {
        const bool closed = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view data) {
    while (!data.empty()) {
        DWORD written = 0;
        // At most 1 MiB a call, which also keeps a 64-bit length within a DWORD: 2.5 MiB is
        // offered as 1 MiB, 1 MiB and 0.5 MiB when each write takes all it is given.
        const auto size = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 20));
        if (!WriteFile(file, data.data(), size, &written, nullptr) || written == 0) return false;
        data.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    // Others may read, rename or delete the file meanwhile, but the open fails while someone holds
    // it open for writing.
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid() || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
    std::string content;
    std::array<char, 4096> buffer{};
    DWORD n = 0;
    while (ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr)) {
        // A successful read of zero bytes marks the end of the file. A failed read ends the loop
        // instead, and the part gathered is dropped.
        if (n == 0) return content;
        content.append(buffer.data(), n);
    }
    return std::nullopt;
}

bool ReplaceFileDurably(const std::filesystem::path& path, std::string_view content) {
    std::array<wchar_t, MAX_PATH + 1> temporary{};
    // Given 0 as its number, the call picks an unused name and creates the empty file, which is
    // why the open below expects an existing one. The target's own folder keeps the move on one
    // volume.
    if (GetTempFileNameW(path.parent_path().c_str(), L"tvx", 0, temporary.data()) == 0) {
        return false;
    }
    Handle file(CreateFileW(temporary.data(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    bool written = file.Valid() && WriteAll(file.get(), content) && FlushFileBuffers(file.get());
    // Closed before the move, since this handle shares nothing and would block the rename while
    // open.
    written = file.Valid() && file.Close() && written;
    if (!written || !MoveFileExW(temporary.data(), path.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Also reached when the open failed, as the empty file exists by then. The target keeps
        // its old content if the move did not happen.
        DeleteFileW(temporary.data());
        return false;
    }
    return true;
}

}  // namespace tarvix
