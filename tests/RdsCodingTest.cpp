// The bits of RDS: checkwords with their offset words, and the RDS character set.
#include <gtest/gtest.h>

#include <map>

#include "rds/Charset.h"
#include "rds/Checkword.h"
#include "rds/Group.h"
#include "tests/support/RdsStation.h"

namespace tarvix {
namespace {

using rds::Offset;

// The offset words of IEC 62106, written out here rather than taken from the code under test.
const std::map<Offset, std::uint32_t> kOffsetWords{{Offset::A, 0x0FC},
                                                   {Offset::B, 0x198},
                                                   {Offset::C, 0x168},
                                                   {Offset::CPrime, 0x350},
                                                   {Offset::D, 0x1B4}};

// A valid block, less its offset word, is a multiple of the generator polynomial
// x^10+x^8+x^7+x^5+x^4+x^3+1: long division over GF(2) leaves no remainder.
bool IsCodeword(std::uint32_t block, Offset offset) {
    std::uint32_t remainder = block ^ kOffsetWords.at(offset);
    for (int bit = 25; bit >= 10; --bit) {
        if (remainder & (1u << bit)) remainder ^= 0x5B9u << (bit - 10);
    }
    return remainder == 0;
}

TEST(RdsCheckword, PublishedVector) {
    EXPECT_EQ(rds::Checkword(0x6204, Offset::A), 0x351);
    EXPECT_EQ(rds::Block(0x6204, Offset::A), 0x6204u << 10 | 0x351);
}

// Every block of a long stream, for a station with AFs (0A: offset C) and one without (0B: the
// PI again in block 3, under C').
TEST(RdsCheckword, EveryBlockOfALongStreamChecksWithItsOffset) {
    for (const bool withAfs : {true, false}) {
        test::RdsStation station;
        test::SetPublishedStation(station);
        station.Set("RT", "Checkwords everywhere").Set("ECC", test::Byte(6));
        if (!withAfs) station.Set("AF0", test::Byte(228));
        std::map<Offset, int> seen;
        for (const rds::Group& group : station.Groups(5000)) {
            const auto bits = rds::BitsOf(group);
            for (int index = 0; index < rds::kBlocksPerGroup; ++index) {
                std::uint32_t block = 0;
                for (int bit = 0; bit < rds::kBitsPerBlock; ++bit) {
                    block =
                        block << 1 | (bits[static_cast<std::size_t>(index * 26 + bit)] ? 1u : 0u);
                }
                const Offset offset = group.OffsetOfBlock(index);
                ASSERT_TRUE(IsCodeword(block, offset)) << rds::HexLine(group) << " block " << index;
                ASSERT_EQ(block >> 10, group.blocks[static_cast<std::size_t>(index)]);
                ++seen[offset];
            }
        }
        EXPECT_GT(seen[Offset::A], 4000);
        EXPECT_EQ(seen[Offset::B], seen[Offset::A]);
        EXPECT_EQ(seen[Offset::D], seen[Offset::A]);
        EXPECT_EQ(seen[Offset::C] + seen[Offset::CPrime], seen[Offset::A]);
        // C' comes with the 0B groups only, which a station with AFs does not send.
        if (withAfs) {
            EXPECT_EQ(seen[Offset::CPrime], 0);
        } else {
            EXPECT_GT(seen[Offset::CPrime], seen[Offset::C]);
        }
    }
}

TEST(RdsCheckword, ABlockWithOneBitWrongChecksWithNoOffset) {
    const std::uint32_t block = rds::Block(0x6204, Offset::A);
    EXPECT_EQ(rds::OffsetOf(block), Offset::A);
    for (int bit = 0; bit < 26; ++bit) {
        EXPECT_EQ(rds::OffsetOf(block ^ (1u << bit)), std::nullopt) << "bit " << bit;
    }
}

TEST(RdsCharset, Latin1LettersAndTheirRdsCodes) {
    const std::vector<std::pair<unsigned char, int>> table{
        {'A', 0x41},          {'z', 0x7A},          {' ', 0x20},          {'$', 0xAB},
        {0xA4 /* ¤ */, 0x24}, {0xE4 /* ä */, 0x91}, {0xF6 /* ö */, 0x97}, {0xFC /* ü */, 0x99},
        {0xDF /* ß */, 0x8D}, {0xC4 /* Ä */, 0xD1}, {0xD6 /* Ö */, 0xD7}, {0xDC /* Ü */, 0xD9},
        {0xE9 /* é */, 0x82}, {0xE8 /* è */, 0x83}, {0xE1 /* á */, 0x80}, {0xE0 /* à */, 0x81},
        {0xC9 /* É */, 0xC2}, {0xE7 /* ç */, 0x9B}, {0xF1 /* ñ */, 0x9A}, {0xD1 /* Ñ */, 0x8A},
        {0xE5 /* å */, 0xF1}, {0xC5 /* Å */, 0xE1}, {0xF8 /* ø */, 0xF7}, {0xE6 /* æ */, 0xF2},
        {0xA3 /* £ */, 0xAA}, {0xA7 /* § */, 0xBF}, {0xB0 /* ° */, 0xBB}, {0xBF /* ¿ */, 0xB9},
        {0xA1 /* ¡ */, 0x8E}, {0xAF /* ¯ */, 0x7E}, {0xBD /* ½ */, 0xBD}, {0xF7 /* ÷ */, 0xBA},
        {0xFE /* þ */, 0xF8}};
    for (const auto& [latin1, code] : table) {
        EXPECT_EQ(rds::RdsCodeOf(latin1), code) << "Latin-1 0x" << std::hex << int{latin1};
    }
}

TEST(RdsCharset, CharactersWithoutACodeGoOutAsBlanks) {
    // "^", "`" and "~" sit where RDS has "―", "‖" and "¯"; ¥, × and ÿ are not in the table.
    for (const int latin1 : {int{'^'}, int{'`'}, int{'~'}, 0xA5, 0xD7, 0xFF, 0x80, 0x01}) {
        EXPECT_EQ(rds::RdsCodeOf(static_cast<unsigned char>(latin1)), std::nullopt)
            << "Latin-1 0x" << std::hex << latin1;
    }
    const rds::RdsText text = rds::ToRdsText(u"a^b\u00A5\u4E2D");
    EXPECT_EQ(text.codes, "a b  ");
    EXPECT_EQ(text.unmappable, u"^\u00A5\u4E2D");
}

TEST(RdsCharset, EveryCodedLatin1CharacterReadsBackAsItself) {
    int coded = 0;
    for (int latin1 = 0; latin1 < 256; ++latin1) {
        const auto code = rds::RdsCodeOf(static_cast<unsigned char>(latin1));
        if (!code) continue;
        ++coded;
        EXPECT_EQ(rds::ToLatin1(std::string(1, static_cast<char>(*code))),
                  std::string(1, static_cast<char>(latin1)));
    }
    // Printable ASCII but "^", "`" and "~"; 0xA0 … 0xFF but NBSP ¢ ¥ ¦ ¨ « ¬ SHY ® ´ ¶ · ¸ » × ÿ.
    EXPECT_EQ(coded, (95 - 3) + (96 - 16));
}

TEST(RdsCharset, GermanWordRoundTrip) {
    const std::string typed =
        "M\xF6"
        "beltr\xE4"
        "gerf\xFC\xDF"
        "e";  // Möbelträgerfüße, Latin-1
    const rds::RdsText text = rds::ToRdsText(rds::FromLatin1(typed));
    EXPECT_EQ(text.codes,
              "M\x97"
              "beltr\x91"
              "gerf\x99\x8D"
              "e");
    EXPECT_TRUE(text.unmappable.empty());
    EXPECT_EQ(rds::ToLatin1(text.codes), typed);
    EXPECT_EQ(rds::ToUtf8(text.codes), "Möbelträgerfüße");
}

}  // namespace
}  // namespace tarvix
