#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "rds/CardState.h"
#include "tools/tarvix-rds/Journal.h"
#include "tools/tarvix-rds/Options.h"

namespace tarvix::tool {

// A card as it comes up, reading its texts in the journal's code page.
rds::CardState NewCard(const Options& options);

// Makes the calls on the card, in order, as the virtual card would have received them. The
// encoder's notes on items it cannot use go to `notes`, each after the file and line.
void Play(const std::vector<JournalCall>& calls, const std::filesystem::path& journal,
          rds::CardState& card, std::ostream& notes);

}  // namespace tarvix::tool
