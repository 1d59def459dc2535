#pragma once

namespace tarvix {

// The Run key, and its value that holds the start-up entry on Windows. The entry's messages name
// both on every system, so that the operator reads the same texts wherever the program runs.
inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kValueName = "TARVIX ULTRA 3.0";

}  // namespace tarvix
