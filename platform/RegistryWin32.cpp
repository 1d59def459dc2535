// The registry on Windows: the system's own, below HKEY_LOCAL_MACHINE.
#include <windows.h>

#include <utility>

#include "platform/Registry.h"

namespace tarvix {

// Owns one open HKEY. It is built only after a successful open or create, and copying is disabled
// so that the key is closed exactly once.
struct RegistryKey::Handle {
    explicit Handle(HKEY opened) : key(opened) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { RegCloseKey(key); }
    HKEY key;
};

namespace {

REGSAM Rights(RegistryKey::Access access) {
    return access == RegistryKey::Access::ReadWrite ? KEY_ALL_ACCESS : KEY_READ;
}

}  // namespace

// The API takes zero-terminated names, which a string_view need not be: each name is copied
// into a std::string first.

std::optional<RegistryKey> RegistryKey::Create(std::string_view path) {
    const std::string keyPath(TrimKeyPath(path));
    HKEY key = nullptr;
    // Opens the key when it already exists, so success does not mean it is new. Non-volatile keys
    // survive a restart.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return RegistryKey(std::make_unique<Handle>(key));
}

std::optional<RegistryKey> RegistryKey::Open(std::string_view path, Access access) {
    const std::string keyPath(TrimKeyPath(path));
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, Rights(access), &key) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return RegistryKey(std::make_unique<Handle>(key));
}

// Nothing here waits for the registry, so the notice is dropped.
void SetRegistryWaitNotice(RegistryWaitNotice /*notice*/) {}

RegistryKey::RegistryKey(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
// Defaulted here, where Handle is complete, as unique_ptr needs to delete it. A moved-from object
// holds no handle: only assign to it or destroy it.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept = default;
RegistryKey::~RegistryKey() = default;

std::optional<RegistryValueInfo> RegistryKey::QueryValue(std::string_view name) const {
    const std::string valueName(name);
    DWORD type = 0;
    DWORD size = 0;
    // With no data buffer the call reports just the type and the size in bytes.
    if (RegQueryValueExA(handle_->key, valueName.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return RegistryValueInfo{static_cast<RegistryType>(type), size};
}

// Asks for the size first, then reads into a buffer of that size. The bytes come back raw: a
// REG_SZ "abc" stored with its terminator gives 4 bytes, the zero included.
std::optional<std::string> RegistryKey::ReadValue(std::string_view name) const {
    const std::string valueName(name);
    DWORD size = 0;
    if (RegQueryValueExA(handle_->key, valueName.c_str(), nullptr, nullptr, nullptr, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::string data(size, '\0');
    // A value that grew since the size was asked no longer fits, so the call fails and the result
    // is empty.
    if (RegQueryValueExA(handle_->key, valueName.c_str(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The second call updates `size`; a value that shrank in between loses its padding here.
    data.resize(size);
    return data;
}

// Stores exactly data.size() bytes and adds no terminator. Fails on a key opened with Access other
// than ReadWrite.
bool RegistryKey::SetValue(std::string_view name, RegistryType type, std::string_view data) {
    const std::string valueName(name);
    return RegSetValueExA(handle_->key, valueName.c_str(), 0, static_cast<DWORD>(type),
                          reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

// Also false when no such value exists.
bool RegistryKey::DeleteValue(std::string_view name) {
    const std::string valueName(name);
    return RegDeleteValueA(handle_->key, valueName.c_str()) == ERROR_SUCCESS;
}

}  // namespace tarvix
