/*
 * Compares the generated entry lists with sizes, end points and a few entries worked out by hand,
 * since the panel stores an index and a shifted entry would change the meaning of a stored
 * setting.
 */
#include <gtest/gtest.h>

#include "app/logic/RdsOptionLists.h"

namespace tarvix {
namespace {

TEST(RdsOptionLists, EntriesByRule) {
    const auto af = AlternativeFrequencyEntries();
    ASSERT_EQ(af.size(), 204u);
    EXPECT_EQ(af.front(), "87.6");
    EXPECT_EQ(af[1], "87.7");
    // The steps are 0.1 MHz: 87.6 + 124 × 0.1 = 100.0, and entry 203 gives 107.9.
    EXPECT_EQ(af[124], "100.0");
    EXPECT_EQ(af.back(), "107.9");

    const auto pty = ProgrammeTypeEntries();
    ASSERT_EQ(pty.size(), 32u);
    EXPECT_EQ(pty[0], "Undefined");
    EXPECT_EQ(pty[1], "News");
    EXPECT_EQ(pty[18], "Childrens program");
    EXPECT_EQ(pty[31], "Alarm");

    const auto areas = AreaCoverageEntries();
    ASSERT_EQ(areas.size(), 16u);
    EXPECT_EQ(areas[4], "R1");
    EXPECT_EQ(areas[15], "R12");

    const auto countries = CountryCodeEntries();
    ASSERT_EQ(countries.size(), 15u);
    EXPECT_EQ(countries[0], "1");
    // Entries are the hexadecimal digit of index + 1, so index 9 gives A and index 14 gives F.
    EXPECT_EQ(countries[9], "A");
    EXPECT_EQ(countries[14], "F");

    EXPECT_EQ(ProgrammeReferenceEntries().size(), 256u);
    EXPECT_EQ(ProgrammeReferenceEntries()[255], "255");
    EXPECT_EQ(DurationEntries(),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(ExtendedCountryCodeEntries(),
              (std::vector<std::string>{"E0", "E1", "E2", "E3", "E4"}));
    EXPECT_EQ(FlagEntries(), (std::vector<std::string>{"0", "1"}));
}

}  // namespace
}  // namespace tarvix
