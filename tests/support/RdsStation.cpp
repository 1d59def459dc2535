/*
 * Sets up a card for encoder tests and takes groups from its air. Set returns the station so that
 * items can be chained, and Groups continues where the previous call stopped, because the air
 * stream lives in the station.
 */
#include "tests/support/RdsStation.h"

#include <gtest/gtest.h>

namespace tarvix::test {

RdsStation& RdsStation::Set(const std::string& name, const std::string& value) {
    const auto notes = card.SetRds(name, value);
    EXPECT_TRUE(notes.empty()) << name << ": " << (notes.empty() ? "" : notes.front());
    return *this;
}

std::vector<rds::Group> RdsStation::Groups(std::size_t count) {
    std::vector<rds::Group> groups;
    for (std::size_t i = 0; i < count; ++i) {
        if (const auto slot = air.Next(card); slot.group) groups.push_back(*slot.group);
    }
    return groups;
}

void SetPublishedStation(RdsStation& station) {
    station.card.SetStereo();
    // CCAC and PREF are the two bytes of the PI in decimal: 98 is hex 62 and 4 is hex 04, giving
    // 6204.
    station.Set("CCAC", "098").Set("PREF", "004").Set("PTY", "09").Set("TA", "1").Set("TP", "0");
    station.Set("MS", "0").Set("DID0", "1").Set("DID1", "0").Set("DID2", "0").Set("DID3", "0");
    station.Set("PS00", "YLE X3M ").Set("PD00", "5");
    // 98.9, 102.5, 98.2 and 102.2 MHz: AF codes 114, 150, 107, 147.
    station.Set("AF0", Byte(228 + 4)).Set("AF1", Byte(114 + 4)).Set("AF2", Byte(150 + 4));
    // Each AF item holds its code plus 4, so code 107 is stored as 111. AF0 holds 228 the same
    // way: 224 plus the four frequencies that follow.
    station.Set("AF3", Byte(107 + 4)).Set("AF4", Byte(147 + 4));
}

}  // namespace tarvix::test
