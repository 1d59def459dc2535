#pragma once

#include <QString>
#include <optional>
#include <string>

namespace tarvix {

// Texts cross every boundary (registry, card library) as 8-bit strings, one byte per
// character, in Latin-1.
QString FromText8(const std::string& text);
std::string ToText8(const QString& text);
// Whether every character of `text` has an 8-bit form.
bool FitsText8(const QString& text);

}  // namespace tarvix
