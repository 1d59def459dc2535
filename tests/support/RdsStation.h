#pragma once

#include <string>
#include <vector>

#include "rds/AirStream.h"
#include "rds/CardState.h"
#include "rds/Group.h"

namespace tarvix::test {

// A one-byte item value.
inline std::string Byte(int code) {
    return std::string(1, static_cast<char>(code));
}

// A card on the air at 100 MHz with its RDS encoder on and PI 1000, and the air it sends.
class RdsStation {
public:
    RdsStation() {
        card.SetFrequency(100000, 2);
        card.SetRds("PWR", "1");
        card.SetRds("CCAC", "016");
    }
    // Sets an item the encoder takes without a note.
    RdsStation& Set(const std::string& name, const std::string& value);
    // The groups of the next `count` slots; slots without a group are left out.
    std::vector<rds::Group> Groups(std::size_t count);

    rds::CardState card;
    rds::AirStream air;
};

// The station of a real broadcast whose 0A groups are published: PS "YLE X3M ", PTY 9, TA 1,
// TP 0, speech, stereo, PI 6204, four AFs.
void SetPublishedStation(RdsStation& station);

}  // namespace tarvix::test
