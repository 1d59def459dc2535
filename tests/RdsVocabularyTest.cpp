// The item vocabulary: the panel's encodings and the encoder's readings agree, value by value.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "app/logic/RdsOptionLists.h"
#include "rds/ItemReader.h"
#include "rds/Vocabulary.h"
#include "tests/support/RdsStation.h"

namespace tarvix {
namespace {

using test::Byte;

// A number with one "0" in front for each limit it lies below: -1 is "0-1" in two digits.
std::string ZeroPadded(int number, std::initializer_list<int> limits) {
    std::string padding;
    for (const int limit : limits) {
        // The limits are tested independently: with {10, 100}, 7 is below both and becomes "007",
        // while 42 is below 100 alone and becomes "042".
        if (number < limit) padding += '0';
    }
    return padding + std::to_string(number);
}

// Every index a list can report, and -1 for none, as the panel's upload has always sent it.
TEST(RdsVocabulary, EncodesEveryIndexByItsRule) {
    // The range runs past every list on purpose, because the encoders neither clamp nor refuse an
    // index: 300 as a programme type is simply "300". Refusing such values is left to the readers.
    for (int n = -1; n <= 300; ++n) {
        EXPECT_EQ(rds::DurationValue(n), std::to_string(n));
        EXPECT_EQ(rds::FlagValue(n), std::to_string(n));
        EXPECT_EQ(rds::ProgrammeTypeValue(n), ZeroPadded(n, {10}));
        EXPECT_EQ(rds::ProgrammeReferenceValue(n), ZeroPadded(n, {10, 100}));
        // The mask makes the byte wrap: index 251 gives 256 and so byte 0, and index 300 gives 305
        // and so byte 49. Index -1 gives byte 4, one below the first value the readers accept.
        EXPECT_EQ(rds::ExtendedCountryValue(n), Byte((n + 5) & 0xFF));
        EXPECT_EQ(rds::AlternativeFrequencyValue(n), Byte((n + 5) & 0xFF));
    }
    // With -1 for none, the sum can fall below the valid range: country 0 with area -1 gives
    // "015", and -1 for both gives "00-1". The highest pair, 14 and 15, gives 16 * 15 + 15 = 255.
    for (int country = -1; country < 15; ++country) {
        for (int area = -1; area < 16; ++area) {
            EXPECT_EQ(rds::CountryAreaValue(country, area),
                      ZeroPadded((country + 1) * 16 + area, {10, 100}));
        }
    }
    // The count is added to 228, so one frequency is byte 229. The filler's 209 is the byte right
    // after 208, the last frequency's.
    EXPECT_EQ(rds::AfCountValue(1), Byte(229));
    EXPECT_EQ(rds::AfFillerValue(), Byte(209));
}

TEST(RdsVocabulary, CountryAndAreaMakeTheUpperByteOfTheIdentification) {
    struct Case {
        std::string country, area, value;
    };
    const auto countries = CountryCodeEntries();
    const auto areas = AreaCoverageEntries();
    // A missing entry yields the list's size, which is then encoded like an index, so the mismatch
    // appears in the comparison below.
    const auto index = [](const std::vector<std::string>& list, const std::string& entry) {
        return static_cast<int>(std::find(list.begin(), list.end(), entry) - list.begin());
    };
    // Country indexes start at 0 for "1", hence the added 1: "D" is at 12 and "N" at 2, so 13 * 16
    // + 2 gives "210".
    for (const auto& [country, area, value] : std::vector<Case>{{"1", "L", "016"},
                                                                {"2", "R1", "036"},
                                                                {"6", "S", "099"},
                                                                {"7", "I", "113"},
                                                                {"D", "N", "210"},
                                                                {"F", "R12", "255"}}) {
        EXPECT_EQ(rds::CountryAreaValue(index(countries, country), index(areas, area)), value)
            << country << " " << area;
    }
}

TEST(RdsVocabulary, PaddedNumbers) {
    const std::vector<std::tuple<int, std::string, std::string, std::string>> cases{
        {0, "0", "00", "000"},    {1, "1", "01", "001"},      {7, "7", "07", "007"},
        {9, "9", "09", "009"},    {31, "31", "31", "031"},    {42, "42", "42", "042"},
        {99, "99", "99", "099"},  {100, "100", "100", "100"}, {255, "255", "255", "255"},
        {-1, "-1", "0-1", "00-1"}};
    // Durations and flags share the unpadded column, and a flag is not reduced to 0 or 1: 42 stays
    // "42".
    for (const auto& [n, decimal, twoDigit, threeDigit] : cases) {
        EXPECT_EQ(rds::DurationValue(n), decimal);
        EXPECT_EQ(rds::FlagValue(n), decimal);
        EXPECT_EQ(rds::ProgrammeTypeValue(n), twoDigit);
        EXPECT_EQ(rds::ProgrammeReferenceValue(n), threeDigit);
    }
}

TEST(RdsVocabulary, OneByteValuesAreSentAsStated) {
    EXPECT_EQ(rds::ExtendedCountryValue(0), std::string(1, '\x05'));
    EXPECT_EQ(rds::ExtendedCountryValue(4), std::string(1, '\x09'));
    const auto af = AlternativeFrequencyEntries();
    // The lookup goes through the list, so this also ties the list's order to the bytes: "88.0" is
    // four steps after "87.6", index 4, byte 9.
    const auto at = [&](const char* entry) {
        return rds::AlternativeFrequencyValue(
            static_cast<int>(std::find(af.begin(), af.end(), entry) - af.begin()));
    };
    EXPECT_EQ(at("87.6"), std::string(1, '\x05'));
    EXPECT_EQ(at("88.0"), std::string(1, '\x09'));
    EXPECT_EQ(at("107.9"), std::string(1, static_cast<char>(208)));
    EXPECT_EQ(rds::AfCountValue(1), std::string(1, static_cast<char>(229)));
    // A zero byte is the value's one character, not the end of an empty text.
    EXPECT_EQ(rds::ExtendedCountryValue(-5), std::string(1, '\0'));
}

// What the encoder makes of each valid encoding.
TEST(RdsVocabulary, ReadsWhatTheEncodingsMean) {
    // Round trips over the valid codes: what the panel writes must come back as the same number.
    // Out-of-range input is covered by the tests further down.
    for (int code = 0; code <= 9; ++code)
        EXPECT_EQ(rds::ReadDuration(rds::DurationValue(code)), code);
    for (int code = 0; code <= 31; ++code) {
        EXPECT_EQ(rds::ReadProgrammeType(rds::ProgrammeTypeValue(code)), code);
    }
    for (int reference = 0; reference <= 255; ++reference) {
        // Leading zeros are padding and the digits are decimal: "010" has to read as 10, where an
        // octal reading would give 8.
        EXPECT_EQ(rds::ReadProgrammeReference(rds::ProgrammeReferenceValue(reference)), reference);
    }
    for (int country = 0; country < 15; ++country) {
        for (int area = 0; area < 16; ++area) {
            // The reading is the whole byte, not split into country and area, and spans 16 to 255.
            EXPECT_EQ(rds::ReadCountryArea(rds::CountryAreaValue(country, area)),
                      (country + 1) * 16 + area);
        }
    }
    EXPECT_EQ(rds::ReadFlag(rds::FlagValue(0)), false);
    EXPECT_EQ(rds::ReadFlag(rds::FlagValue(1)), true);
}

// One-byte values: the byte less 4 is the IEC 62106 code; the ECC is 0xE0 + (byte − 5).
TEST(RdsVocabulary, AfAndEccByteMappings) {
    struct Case {
        std::string value;
        // Empty where the reader must refuse the value.
        std::optional<std::uint8_t> code;
    };
    // Each group tries both edges of its accepted range and the bytes just outside: 5 to 209 for
    // AF1, 228 to 235 for AF0 and 5 to 20 for ECC. AF1 also refuses an empty value and two bytes
    // that would each be valid alone.
    const std::vector<std::pair<const char*, std::vector<Case>>> table{
        {"AF1",
         {{rds::AlternativeFrequencyValue(0), 1},      // 87.6 MHz, byte 5
          {rds::AlternativeFrequencyValue(4), 5},      // 88.0 MHz, byte 9
          {rds::AlternativeFrequencyValue(124), 125},  // 100.0 MHz
          {rds::AlternativeFrequencyValue(203), 204},  // 107.9 MHz, byte 208
          {rds::AfFillerValue(), 205},                 // byte 209
          {Byte(4), std::nullopt},
          {Byte(210), std::nullopt},
          {"", std::nullopt},
          {Byte(5) + Byte(5), std::nullopt}}},
        {"AF0",
         {{rds::AfCountValue(0), 224},  // byte 228: no AF
          {rds::AfCountValue(1), 225},  // byte 229: one AF follows
          {rds::AfCountValue(7), 231},
          {Byte(227), std::nullopt},
          {Byte(236), std::nullopt}}},
        {"ECC",
         {{rds::ExtendedCountryValue(0), 0xE0},  // byte 5
          {rds::ExtendedCountryValue(1), 0xE1},
          {rds::ExtendedCountryValue(4), 0xE4},  // byte 9
          {Byte(20), 0xEF},
          {Byte(4), std::nullopt},
          {Byte(21), std::nullopt}}}};
    for (const auto& [item, cases] : table) {
        for (const auto& [value, code] : cases) {
            const std::string name(item);
            // Any name other than AF1 and AF0 goes to the ECC reader, so a group for another item
            // needs its own branch here.
            const auto read = name == "AF1"   ? rds::ReadAlternativeFrequency(value)
                              : name == "AF0" ? rds::ReadAfCount(value)
                                              : rds::ReadExtendedCountry(value);
            // The message prints -1 for an empty value, to tell it from a real zero byte. The cast
            // to unsigned char keeps bytes above 127 from printing as negative.
            EXPECT_EQ(read, code) << item << " byte "
                                  << (value.empty() ? -1
                                                    : int(static_cast<unsigned char>(value[0])));
        }
    }
    // Tenths keep the frequency a whole number: 875 plus the code, so code 1 is 876, or 87.6 MHz.
    EXPECT_EQ(rds::AfTenthsOfMegahertz(1), 876);
    EXPECT_EQ(rds::AfTenthsOfMegahertz(204), 1079);
}

// A value the encoder cannot use changes nothing and leaves a note; the previous value stays.
TEST(RdsVocabulary, ValuesTheEncoderCannotUseAreIgnored) {
    struct Case {
        const char* name;
        std::string good;
        std::string bad;
    };
    // Each row pairs a usable value with one that fails for a single reason: missing padding ("9",
    // "36", "7"), a number out of range ("32", "015", "256"), the panel's encoding of no choice
    // ("0-1", "00-1"), stray characters, or a text one character too long (9 for PS02, 65 for RT).
    const std::vector<Case> cases{{"PTY", "09", "9"},
                                  {"PTY", "09", "32"},
                                  {"PTY", "09", "0-1"},
                                  {"PTY", "09", "ab"},
                                  {"TP", "1", "2"},
                                  {"TA", "1", "-1"},
                                  {"MS", "1", ""},
                                  {"DID2", "1", "yes"},
                                  {"PWR", "1", "on"},
                                  {"PD04", "3", "12"},
                                  {"PD04", "3", "-1"},
                                  {"CCAC", "036", "36"},
                                  {"CCAC", "036", "015"},
                                  {"CCAC", "036", "256"},
                                  {"CCAC", "036", "00-1"},
                                  {"PREF", "007", "7"},
                                  {"PREF", "007", "2x5"},
                                  {"ECC", Byte(6), Byte(4)},
                                  {"ECC", Byte(6), "E1"},
                                  {"AF0", Byte(229), Byte(240)},
                                  {"AF1", Byte(9), Byte(0xFF)},
                                  {"PS02", "ROCK", "NINE CHAR"},
                                  {"RT", "short", std::string(65, 'x')}};
    for (const auto& [name, good, bad] : cases) {
        rds::Programme expected;
        const rds::ItemReading taken = rds::ApplyItem(expected, name, good, rds::FromLatin1);
        EXPECT_TRUE(taken.taken) << name;
        EXPECT_TRUE(taken.notes.empty()) << name;
        // Copied after the good value was applied, so the bad one meets a programme that already
        // holds a setting it could disturb.
        rds::Programme programme = expected;
        const rds::ItemReading ignored = rds::ApplyItem(programme, name, bad, rds::FromLatin1);
        EXPECT_FALSE(ignored.taken) << name << " " << bad;
        const std::vector<std::string>& notes = ignored.notes;
        // Must be an assertion that ends the test, since notes.front() on an empty vector is
        // undefined.
        ASSERT_EQ(notes.size(), 1u) << name << " " << bad;
        EXPECT_NE(notes.front().find(std::string(name) + " ignored"), std::string::npos)
            << notes.front();
        // The same rule seen from the output: both stations get the good value and one also gets
        // the bad value. Equal groups show that the refused value neither replaced the earlier one
        // nor reset it.
        test::RdsStation before;
        test::RdsStation after;
        before.card.SetRds(name, good);
        after.card.SetRds(name, good);
        after.card.SetRds(name, bad);
        EXPECT_EQ(before.Groups(300), after.Groups(300)) << name << " " << bad;
    }
}

TEST(RdsVocabulary, UnknownItemsAreIgnoredWithANote) {
    // Names must match exactly, including case and number of digits: "PS02" is an item, "ps00" and
    // "PS0" are not. An index past the last one, as in "PS40" or "DID4", is unknown too, and so is
    // the empty name.
    for (const char* name : {"XYZ", "PS40", "PD40", "PS0", "DID4", "AF8", "ps00", ""}) {
        rds::Programme programme;
        // "1" is a usable value for several real items, so the note must come from the name.
        const auto notes = rds::ApplyItem(programme, name, "1", rds::FromLatin1).notes;
        ASSERT_EQ(notes.size(), 1u) << name;
        EXPECT_NE(notes.front().find("no such item"), std::string::npos) << notes.front();
    }
}

}  // namespace
}  // namespace tarvix
