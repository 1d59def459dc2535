/*
 * Builds a file's stamp from a handle opened only to ask about the file, without read or write
 * access. The volume's serial number serves as the device and the file index as the file's number,
 * while the write time stays in FILETIME's units of 100 nanoseconds.
 */
#include <windows.h>

#include "platform/FileStamp.h"

namespace tarvix {

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    // Shared every way, so that the writer may go on appending, renaming or deleting.
    const HANDLE file =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A missing folder on the way counts as no such file too; other errors, such as denied
        // access, throw.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
        throw std::system_error(static_cast<int>(error), std::system_category(), path.string());
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    // Taken before CloseHandle, which may overwrite the thread's last error.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!known) {
        throw std::system_error(static_cast<int>(error), std::system_category(), path.string());
    }
    // The high half is widened before the shift, which would not fit 32 bits: high 1 and low 5
    // give 4294967301.
    const auto wide = [](DWORD high, DWORD low) {
        return static_cast<std::uint64_t>(high) << 32 | low;
    };
    return FileStamp{info.dwVolumeSerialNumber, wide(info.nFileIndexHigh, info.nFileIndexLow),
                     wide(info.nFileSizeHigh, info.nFileSizeLow),
                     static_cast<std::int64_t>(wide(info.ftLastWriteTime.dwHighDateTime,
                                                    info.ftLastWriteTime.dwLowDateTime))};
}

}  // namespace tarvix
