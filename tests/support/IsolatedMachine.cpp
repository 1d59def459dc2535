/*
 * Points the program's environment settings at files in a temporary folder, so a test starts
 * without stored data and leaves none behind. folder_ has to be initialised before the settings,
 * whose paths are built from it.
 */
#include <fstream>

#include "tests/support/TestEnvironment.h"

namespace tarvix::test {

IsolatedMachine::IsolatedMachine()
    : registry_("TARVIX_REGISTRY", (folder_ / "hive.sqlite").string()),
      journal_("TARVIX_SIM_JOURNAL", (folder_ / "journal.txt").string()),
      present_("TARVIX_SIM_PRESENT", "1"),
      trace_("TARVIX_SIM_TRACE", "0"),
      cardState_("TARVIX_SIM_STATE", (folder_ / "card-state.txt").string()),
      configDirs_("XDG_CONFIG_DIRS", (folder_ / "xdg").string()) {
    ForgetStoredData();
}

IsolatedMachine::~IsolatedMachine() {
    ForgetStoredData();
}

std::vector<std::string> IsolatedMachine::Journal() const {
    std::vector<std::string> lines;
    std::ifstream file(journalPath());
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// A journal that does not exist is no error; Journal() then gives no lines.
void IsolatedMachine::ClearJournal() const {
    std::error_code ignored;
    std::filesystem::remove(journalPath(), ignored);
}

}  // namespace tarvix::test
