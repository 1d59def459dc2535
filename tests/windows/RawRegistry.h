#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tarvix::test {

// A value as the Win32 registry holds it, read and written with the system's own calls,
// beside the code under test.
struct RawValue {
    DWORD type;
    std::string data;
};

std::optional<RawValue> ReadRawValue(const char* key, const char* name);
// Creates the key when needed; false when the value could not be written.
bool StoreRawValue(const char* key, const char* name, DWORD type, const std::string& data);
void DeleteRawValue(const char* key, const char* name);
DWORD RawValueCount(const char* key);
bool RawKeyExists(const char* key);
// Every value of the key, in the registry's order: name, type and data, each name and data
// ended by its length, so that any change of a value changes the text.
std::string RawKeyContent(const char* key);
// Removes the key with everything below it.
void DeleteRawKey(const char* key);

}  // namespace tarvix::test
