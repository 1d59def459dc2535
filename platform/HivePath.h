#pragma once

#include <filesystem>

namespace tarvix {

// The file of the emulated registry: the one TARVIX_REGISTRY names, else registry.sqlite under
// tarvix/ in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
std::filesystem::path HivePath();

}  // namespace tarvix
