/*
 * Picks the registry file's path from the environment, treating a variable set to empty text like
 * an unset one.
 */
#include <cstdlib>

#include "platform/HivePath.h"

namespace tarvix {

std::filesystem::path HivePath() {
    if (const char* named = std::getenv("TARVIX_REGISTRY"); named && *named) return named;
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        config = std::filesystem::path(home) / ".config";
    } else {
        // With neither folder known, the path is relative to the current working folder.
        config = ".config";
    }
    return config / "tarvix" / "registry.sqlite";
}

}  // namespace tarvix
