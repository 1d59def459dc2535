#pragma once

#include <filesystem>
#include <optional>

namespace tarvix {

// The user's folder for what a program keeps between its runs that is neither a setting nor a
// document: $XDG_STATE_HOME, else ~/.local/state; on Windows the user's local application data
// folder. Empty when the environment names none.
std::optional<std::filesystem::path> UserStateFolder();

}  // namespace tarvix
