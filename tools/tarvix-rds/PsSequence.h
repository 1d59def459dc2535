#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rds/AirStream.h"

namespace tarvix::tool {

// A PS name as receivers show it, and for how long, in groups.
struct PsShown {
    std::string name;  // RDS codes
    std::uint64_t groups = 0;
};

// Watches the encoder's PS rotation slot by slot: one turn of the rotation, with consecutive
// names that read the same taken as one, as a listener would see them. A rotation of one name
// (or of names that all read the same) gives one entry of 0 groups: always on.
class PsSequence {
public:
    // Takes the state of the stream after each slot; `programme` gives the names.
    void Watch(const rds::AirStream& air, const rds::Programme& programme, std::uint64_t slot);
    // Whether one turn of the rotation is complete.
    bool Complete() const { return complete_; }
    std::vector<PsShown> Names() const;

private:
    std::vector<PsShown> turn_;
    int firstSlot_ = -1;
    int slot_ = -1;
    std::uint64_t since_ = 0;
    bool complete_ = false;
};

}  // namespace tarvix::tool
