#pragma once

#include <QString>
#include <string>

namespace tarvix {

// Texts cross every boundary (registry, card library) as 8-bit strings in the system's code
// page, one byte per character.
QString FromText8(const std::string& text);
// A character without a byte of its own becomes "?"; the edits refuse such characters, so
// only texts that never came from the operator can hold one.
std::string ToText8(const QString& text);
// Whether every character of `text` has a byte of its own.
bool FitsText8(const QString& text);

}  // namespace tarvix
