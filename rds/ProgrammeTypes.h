#pragma once

#include <cstdint>
#include <string>

namespace tarvix::rds {

// The programme type's name as the panel lists it ("Undefined", "News", … "Alarm"); the code is
// the index, 0 … 31. An unknown code gives an empty name.
std::string ProgrammeTypeName(std::uint8_t code);

}  // namespace tarvix::rds
