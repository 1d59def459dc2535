#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace tarvix::test {

// The virtual card's journal in a fresh folder for one test (TARVIX_SIM_JOURNAL), with the
// card answering as present, printing no trace, and keeping its RDS data in the same folder
// (TARVIX_SIM_STATE). Child processes inherit the settings.
class CardJournal {
public:
    CardJournal();
    // The card calls made so far, one line each.
    std::vector<std::string> Lines() const;

private:
    TempFolder folder_;
    ScopedEnv journal_;
    ScopedEnv present_;
    ScopedEnv trace_;
    ScopedEnv cardState_;
};

}  // namespace tarvix::test
