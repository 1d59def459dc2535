#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rds/Charset.h"
#include "rds/Programme.h"

namespace tarvix::rds {

// What became of one item.
struct ItemReading {
    bool taken = false;  // the encoder uses the value: it is on the air now
    // What was ignored, and which characters have no RDS code and went out as blanks; for the
    // card's trace.
    std::vector<std::string> notes;
};

// Takes one SetRDS item into the programme, as the encoder on the card does; texts are read
// with `decoder`. A value the encoder cannot use (an unknown name, not a number, out of range,
// the wrong length) changes nothing, so the previous value stays on the air.
ItemReading ApplyItem(Programme& programme, std::string_view name, std::string_view value,
                      const TextDecoder& decoder);

}  // namespace tarvix::rds
