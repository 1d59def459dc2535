#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rds/Programme.h"

namespace tarvix::rds {

// Takes one SetRDS item into the programme, as the encoder on the card does. A value the
// encoder cannot use (an unknown name, not a number, out of range, the wrong length) changes
// nothing, so the previous value stays on the air. The notes say what was ignored, and which
// characters have no RDS code and went out as blanks; they are for the card's trace.
std::vector<std::string> ApplyItem(Programme& programme, std::string_view name,
                                   std::string_view value);

}  // namespace tarvix::rds
