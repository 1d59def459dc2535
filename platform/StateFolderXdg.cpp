#include <cstdlib>

#include "platform/StateFolder.h"

namespace tarvix {
namespace {

// A variable that names an absolute path; the XDG rules ignore a relative one.
std::optional<std::filesystem::path> AbsolutePath(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || *value != '/') return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace

std::optional<std::filesystem::path> UserStateFolder() {
    if (auto state = AbsolutePath("XDG_STATE_HOME")) return state;
    if (auto home = AbsolutePath("HOME")) return *home / ".local" / "state";
    return std::nullopt;
}

}  // namespace tarvix
