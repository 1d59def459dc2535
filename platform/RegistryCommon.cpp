/*
 * Holds the registry helpers that need no access to the store itself.
 */
#include "platform/Registry.h"

namespace tarvix {

std::string_view TrimKeyPath(std::string_view path) {
    while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    // Still a view into the caller's text, which must outlive it.
    return path;
}

bool RegistryKey::SetString(std::string_view name, std::string_view text) {
    std::string data(text);
    // "abc" is stored as 4 bytes, empty text as 1.
    data.push_back('\0');
    return SetValue(name, RegistryType::String, data);
}

}  // namespace tarvix
