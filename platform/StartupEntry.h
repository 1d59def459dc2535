#pragma once

#include <stdexcept>
#include <string>

namespace tarvix {

// A start-up entry that could not be written or read; the text is the one the operator sees.
class StartupEntryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The machine's start-up entry "TARVIX ULTRA 3.0", which starts the program at every logon.
// On: writes the entry, the program's full path between double quotes, over any older one.
// Throws "Failed to create key Software\Microsoft\Windows\CurrentVersion\Run" when the process
// may not write the start-up list, and "Failed to set data for 'TARVIX ULTRA 3.0'" when the
// entry itself cannot be written.
// Off: deletes the entry; an absent entry, or a list the process may not write, is no error.
void SetStartWithWindows(bool on);

// The entry's data as text, up to its first zero byte, or "empty" when there is no entry that
// can be read, also when the process may not write the start-up list.
// Throws "Invalid data type for 'TARVIX ULTRA 3.0'" for an entry that holds no text.
std::string ReadStartWithWindows();

}  // namespace tarvix
