/*
 * Points the virtual card at files in a fresh folder through environment variables, which must be
 * set before the card is used, and reads its journal back.
 */
#include "tests/windows/CardJournal.h"

#include <fstream>

namespace tarvix::test {

CardJournal::CardJournal()
    : journal_("TARVIX_SIM_JOURNAL", (folder_ / "journal.txt").string()),
      present_("TARVIX_SIM_PRESENT", "1"),
      trace_("TARVIX_SIM_TRACE", "0"),
      cardState_("TARVIX_SIM_STATE", (folder_ / "card-state.txt").string()) {}

std::vector<std::string> CardJournal::Lines() const {
    std::vector<std::string> lines;
    // A journal not yet written gives no lines.
    std::ifstream file(folder_ / "journal.txt");
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

}  // namespace tarvix::test
