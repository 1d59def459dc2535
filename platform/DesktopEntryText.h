#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvix {

// The text of a desktop entry file, as the XDG desktop entry format writes and reads it.

// The group that holds an entry's keys.
inline constexpr std::string_view kEntryGroup = "[Desktop Entry]";

// A path as one quoted argument of an Exec key.
std::string QuotedExecArgument(std::string_view path);

// A text as a desktop entry stores a string value on one line.
std::string EscapeEntryString(std::string_view text);
std::string UnescapeEntryString(std::string_view stored);

// The Exec value of the file's "[Desktop Entry]" group; empty when the group has none, which
// makes the entry no text at all, as a registry value of another type is.
std::optional<std::string> ExecValue(std::string_view content);

}  // namespace tarvix
