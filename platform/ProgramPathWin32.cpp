/*
 * Asks Windows for the executable's path, doubling the buffer until it fits.
 */
#include <windows.h>

#include <string>

#include "platform/ProgramPath.h"

namespace tarvix {

std::filesystem::path ProgramPath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A cut path returns the full buffer size: 260 fails this test, and 520 is tried next.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace tarvix
