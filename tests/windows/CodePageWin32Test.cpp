// Texts in the ANSI code page of the machine, one byte per character.
#include <gtest/gtest.h>

#include "platform/CodePage.h"

namespace tarvix {
namespace {

TEST(AnsiCodePage, PlainTextRoundTrips) {
    const std::string text = "PC RADIO, NON-STOP LATEST HITS!";
    const std::u16string wide = FromCodePage(text);
    EXPECT_EQ(wide, u"PC RADIO, NON-STOP LATEST HITS!");
    EXPECT_EQ(ToCodePage(wide), text);
}

TEST(AnsiCodePage, CharactersWithoutAByteOfTheirOwnAreRefusedNotReplaced) {
    EXPECT_FALSE(ToCodePage(u"PC \u4E2D"));
    EXPECT_FALSE(ToCodePage(u"\u0100\u2200"));
    EXPECT_EQ(ToCodePage(u""), std::string());
}

}  // namespace
}  // namespace tarvix
