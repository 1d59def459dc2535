#include <windows.h>

#include <string>

#include "platform/StateFolder.h"

namespace tarvix {

std::optional<std::filesystem::path> UserStateFolder() {
    // The variable Windows sets for every user session, to the local (not roaming) application
    // data folder: what a card keeps belongs to this machine.
    const wchar_t* name = L"LOCALAPPDATA";
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring folder(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, folder.data(), size);
    if (length == 0 || length >= size) return std::nullopt;
    folder.resize(length);
    return std::filesystem::path(folder);
}

}  // namespace tarvix
