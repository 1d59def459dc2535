// The card reads its texts in the code page they were written in, through Unicode, into the
// RDS character set: built for Linux and for Windows, where the code pages come from the system.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "rds/CardState.h"

namespace tarvix {
namespace {

struct Letter {
    unsigned codePage;
    const char* letter;  // UTF-8, for the failure message
    unsigned char byte;  // in the code page
    std::uint8_t rdsCode;
};

// The letters with RDS codes (IEC 62106, Annex E) that Latin-1 lacks or holds elsewhere.
const std::vector<Letter> kLetters{
    {1252, "€", 0x80, 0xA9},  {1252, "Š", 0x8A, 0xCC},  {1252, "š", 0x9A, 0xDC},
    {1252, "Ž", 0x8E, 0xCD},  {1252, "ž", 0x9E, 0xDD},  {1252, "Œ", 0x8C, 0xE3},
    {1252, "œ", 0x9C, 0xF3},  {1252, "‰", 0x89, 0xA3},  {1252, "ä", 0xE4, 0x91},
    {1250, "Č", 0xC8, 0xCB},  {1250, "ř", 0xF8, 0xDA},  {1250, "ő", 0xF5, 0xA7},
    {1254, "İ", 0xDD, 0xB5},  {1254, "ş", 0xFE, 0x9C},  {1254, "ğ", 0xF0, 0x9D},
    {28591, "È", 0xC8, 0xC3}, {28591, "ä", 0xE4, 0x91}, {28591, "Ý", 0xDD, 0xE5}};

rds::TextDecoder Numbered(unsigned codePage) {
    return [codePage](std::string_view bytes) {
        return FromNumberedCodePage(bytes, codePage).value();
    };
}

// The code of the PS's first character once the card took the byte as its name.
std::uint8_t OnAir(rds::TextDecoder decoder, unsigned char byte) {
    rds::CardState card(std::move(decoder));
    const std::vector<std::string> notes =
        card.SetRds("PS00", std::string(1, static_cast<char>(byte)));
    EXPECT_TRUE(notes.empty()) << notes.front();
    return static_cast<std::uint8_t>(card.programme().psNames[0][0]);
}

TEST(CardCodePage, EachLetterGoesOnAirAsItsRdsCode) {
    for (const Letter& l : kLetters) {
        EXPECT_EQ(OnAir(Numbered(l.codePage), l.byte), l.rdsCode)
            << l.letter << " in code page " << l.codePage;
        // The virtual card reads in the system's code page; where that is the letter's, the
        // letter goes the same way.
        if (l.codePage == SystemCodePage()) {
            EXPECT_EQ(OnAir(FromCodePage, l.byte), l.rdsCode)
                << l.letter << " as the card reads it";
        }
    }
}

TEST(CardCodePage, TheSystemsCodePageIsTheOneItsNumberNames) {
    std::string every;
    for (int byte = 0x20; byte <= 0xFF; ++byte) every += static_cast<char>(byte);
    EXPECT_EQ(FromCodePage(every), FromNumberedCodePage(every, SystemCodePage()));
}

TEST(CardCodePage, ACharacterWithoutAnRdsCodeGoesOutAsABlankAndIsNoted) {
    rds::CardState card(Numbered(1252));
    // "¥" has no RDS code; 0x81 is a byte that code page 1252 leaves undefined.
    const std::vector<std::string> notes = card.SetRds("PS00",
                                                       "A\xA5"
                                                       "B\x81");
    EXPECT_EQ(card.programme().psNames[0], "A B     ");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find("U+00A5 has no RDS code"), std::string::npos) << notes[0];
}

TEST(CardCodePage, UnknownCodePagesAreRefused) {
    EXPECT_FALSE(FromNumberedCodePage("A", 4242));
    EXPECT_FALSE(FromNumberedCodePage("", 9));
}

}  // namespace
}  // namespace tarvix
