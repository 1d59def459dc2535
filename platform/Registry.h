#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvix {

// Value types, numbered as the Win32 registry numbers them.
enum class RegistryType : std::uint32_t {
    None = 0,
    String = 1,        // REG_SZ
    ExpandString = 2,  // REG_EXPAND_SZ
    Binary = 3,        // REG_BINARY
    DWord = 4,         // REG_DWORD
};

struct RegistryValueInfo {
    RegistryType type;
    std::uint32_t size;  // bytes of data, a string's terminating zero included
};

// Raised where the registry itself is unusable (an emulated hive that is not a database).
// Missing keys, missing values and missing rights are ordinary results, never this error.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised where a key or a value could not be looked up at all: the hive stayed locked by
// another program for longer than a call waits, or could not be read. Such a lookup has no
// answer, and is never taken for a key or value that does not exist.
class RegistryLookupError : public RegistryError {
public:
    using RegistryError::RegistryError;
};

// An open key below HKEY_LOCAL_MACHINE, closed when the object goes away.
// Paths are given below the root with backslashes, as "Software\Orvane\TARVIX ULTRA\v2.0";
// leading and trailing backslashes are ignored. Key and value names match without regard to case.
class RegistryKey {
public:
    enum class Access { Read, ReadWrite };

    // Opens the key for reading and writing, creating it and every missing level above it.
    // Empty when the process may not write there or the key could not be created.
    // Throws RegistryLookupError when it cannot tell whether the key exists.
    static std::optional<RegistryKey> Create(std::string_view path);
    // Opens an existing key. Empty when it does not exist or cannot be opened with that access;
    // throws RegistryLookupError when it cannot tell whether the key exists.
    static std::optional<RegistryKey> Open(std::string_view path, Access access);

    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    // Type and size of a value; empty when the value does not exist. Throws
    // RegistryLookupError when it cannot tell.
    [[nodiscard]] std::optional<RegistryValueInfo> QueryValue(std::string_view name) const;
    // The value's data, exactly as stored; empty when it cannot be read.
    [[nodiscard]] std::optional<std::string> ReadValue(std::string_view name) const;
    // Writes a value of any type; false when the write failed and the old value stands.
    [[nodiscard]] bool SetValue(std::string_view name, RegistryType type, std::string_view data);
    // Writes a REG_SZ: the text's bytes and one zero byte.
    [[nodiscard]] bool SetString(std::string_view name, std::string_view text);
    // True when the value was there and is now gone.
    bool DeleteValue(std::string_view name);

    struct Handle;

private:
    explicit RegistryKey(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

// Told with true when a registry call starts waiting for a hive that another program keeps
// locked, and with false when that wait is over, so that a window can show that it waits.
// A call waits once, up to a few seconds, and then fails. The Windows registry keeps no
// caller waiting and never tells. nullptr: nobody is told.
using RegistryWaitNotice = void (*)(bool waiting);
void SetRegistryWaitNotice(RegistryWaitNotice notice);

// The key path without leading or trailing backslashes.
std::string_view TrimKeyPath(std::string_view path);

}  // namespace tarvix
