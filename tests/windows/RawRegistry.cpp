/*
 * Reads, writes and deletes values and keys under HKEY_LOCAL_MACHINE through the ANSI registry
 * calls, so that tests can prepare and inspect stored data directly. Each function is complete in
 * itself: one that opens a key closes it before returning, and no handle is shared. A key that
 * cannot be opened reads as absent or empty rather than as an error.
 */
#include "tests/windows/RawRegistry.h"

namespace tarvix::test {

// Gives nothing when the key or value is missing, and also when the data exceeds the 2048-byte
// buffer, since the query then fails.
std::optional<RawValue> ReadRawValue(const char* key, const char* name) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    RawValue value{REG_NONE, std::string(2048, '\0')};
    auto size = static_cast<DWORD>(value.data.size());
    const LONG status = RegQueryValueExA(handle, name, nullptr, &value.type,
                                         reinterpret_cast<BYTE*>(value.data.data()), &size);
    RegCloseKey(handle);
    if (status != ERROR_SUCCESS) return std::nullopt;
    // size now holds the bytes stored, including a string's terminating null if it was stored with
    // one.
    value.data.resize(size);
    return value;
}

// Creates the key if needed and replaces an existing value. The bytes are stored as given, so a
// string type needs its terminating null within data.
bool StoreRawValue(const char* key, const char* name, DWORD type, const std::string& data) {
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG status =
        RegSetValueExA(handle, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                       static_cast<DWORD>(data.size()));
    RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

void DeleteRawValue(const char* key, const char* name) {
    HKEY handle = nullptr;
    // No key means nothing to delete; a missing value is passed over as well.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS) return;
    RegDeleteValueA(handle, name);
    RegCloseKey(handle);
}

DWORD RawValueCount(const char* key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return 0;
    DWORD count = 0;
    RegQueryInfoKeyA(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(handle);
    return count;
}

bool RawKeyExists(const char* key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    RegCloseKey(handle);
    return true;
}

// Makes one line per value directly under the key; subkeys are not visited. The lengths make
// changes in size visible: a value PS of type 1 holding AB and a null gives "PS 2 1 AB", the null,
// then " 3".
std::string RawKeyContent(const char* key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return {};
    std::string content;
    for (DWORD index = 0;; ++index) {
        std::string name(16384, '\0');
        std::string data(65536, '\0');
        // Set afresh each round, because the call overwrites both sizes with the lengths it found.
        auto nameSize = static_cast<DWORD>(name.size());
        auto dataSize = static_cast<DWORD>(data.size());
        DWORD type = REG_NONE;
        // Running past the last value also fails, which is how the loop normally ends.
        if (RegEnumValueA(handle, index, name.data(), &nameSize, nullptr, &type,
                          reinterpret_cast<BYTE*>(data.data()), &dataSize) != ERROR_SUCCESS) {
            break;
        }
        name.resize(nameSize);
        data.resize(dataSize);
        content += name + " " + std::to_string(name.size()) + " " + std::to_string(type) + " " +
                   data + " " + std::to_string(data.size()) + "\n";
    }
    RegCloseKey(handle);
    return content;
}

// RegDeleteKeyA refuses a key that has subkeys, so the tree goes first. The results are ignored,
// so a missing key is no error.
void DeleteRawKey(const char* key) {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, key);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, key);
}

}  // namespace tarvix::test
