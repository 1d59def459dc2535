/*
 * Checks how a choice in an option list becomes the value that is sent for it. A list function
 * supplies the entries, the position of an entry is its index, and a value function turns that
 * index into padded digits or a single byte. The order and length of the lists are therefore part
 * of the encoding: an entry inserted or moved shifts the value of those behind it. The last test
 * pins the lists themselves at their ends and at a few positions between.
 */
#include <gtest/gtest.h>

#include "RdsOptionLists.h"
#include "RdsValues.h"

namespace tarvix {
namespace {

TEST(RdsValues, CountryAndAreaMakeTheUpperByteOfTheIdentification) {
    struct Case {
        std::string country, area, value;
    };
    const auto countries = CountryCodeEntries();
    const auto areas = AreaCoverageEntries();
    // An entry that is not found gives the list's size, not an error, so a renamed entry shows up
    // as a wrong value.
    const auto index = [](const std::vector<std::string>& list, const std::string& entry) {
        return static_cast<int>(std::find(list.begin(), list.end(), entry) - list.begin());
    };
    // The value is (country index + 1) * 16 + area index in three digits. "2" is at 1 and "R1" at
    // 4, so 2 * 16 + 4 gives "036".
    for (const auto& [country, area, value] : std::vector<Case>{{"1", "L", "016"},
                                                                {"2", "R1", "036"},
                                                                {"6", "S", "099"},
                                                                {"7", "I", "113"},
                                                                {"D", "N", "210"},
                                                                {"F", "R12", "255"}}) {
        EXPECT_EQ(CountryAreaValue(index(countries, country), index(areas, area)), value)
            << country << " " << area;
    }
}

TEST(RdsValues, PaddedNumbers) {
    // In the -1 row the sign is not counted as a digit: zeros are set by size alone, so three
    // digits give "00-1".
    const std::vector<std::tuple<int, std::string, std::string, std::string>> cases{
        {0, "0", "00", "000"},    {1, "1", "01", "001"},      {7, "7", "07", "007"},
        {9, "9", "09", "009"},    {31, "31", "31", "031"},    {42, "42", "42", "042"},
        {99, "99", "99", "099"},  {100, "100", "100", "100"}, {255, "255", "255", "255"},
        {-1, "-1", "0-1", "00-1"}};
    for (const auto& [n, decimal, twoDigit, threeDigit] : cases) {
        EXPECT_EQ(DecimalValue(n), decimal);
        EXPECT_EQ(TwoDigitValue(n), twoDigit);
        EXPECT_EQ(ThreeDigitValue(n), threeDigit);
    }
}

TEST(RdsValues, OneByteValuesAreSentAsStated) {
    EXPECT_EQ(ExtendedCountryValue(0), std::string(1, '\x05'));
    EXPECT_EQ(ExtendedCountryValue(4), std::string(1, '\x09'));
    const auto af = AlternativeFrequencyEntries();
    const auto at = [&](const char* entry) {
        return AlternativeFrequencyValue(
            static_cast<int>(std::find(af.begin(), af.end(), entry) - af.begin()));
    };
    EXPECT_EQ(at("87.6"), std::string(1, '\x05'));
    EXPECT_EQ(at("88.0"), std::string(1, '\x09'));
    // Index 203 plus 5 is 208.
    EXPECT_EQ(at("107.9"), std::string(1, static_cast<char>(208)));
    EXPECT_EQ(OneByteValue(229), std::string(1, static_cast<char>(229)));
    // The zero byte must count as content; built as a C string it would have length 0.
    EXPECT_EQ(OneByteValue(0).size(), 1u);
}

TEST(RdsOptionLists, EntriesByRule) {
    const auto af = AlternativeFrequencyEntries();
    // 87.6 to 107.9 in steps of 0.1 is 1079 - 876 + 1 = 204 entries. The assertion stops the test
    // before a shorter list is indexed out of range.
    ASSERT_EQ(af.size(), 204u);
    EXPECT_EQ(af.front(), "87.6");
    EXPECT_EQ(af[1], "87.7");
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
    // "1" to "9" fill 0 to 8, so "A" is at 9.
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
