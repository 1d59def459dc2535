/*
 * Checks the conversion between code-page bytes and UTF-16 in both directions, including text with
 * characters that have no byte.
 */
#include <gtest/gtest.h>

#include "platform/CodePage.h"

namespace tarvix {
namespace {

TEST(CodePage, EveryByteRoundTrips) {
    std::string all;
    for (int byte = 1; byte <= 0xFF; ++byte) all.push_back(static_cast<char>(byte));
    const std::u16string wide = FromCodePage(all);
    ASSERT_EQ(wide.size(), all.size()) << "one character per byte";
    // The string starts at byte 1, so byte 0xC4 sits at index 0xC3.
    EXPECT_EQ(wide[0xC4 - 1], u'\u00C4');
    EXPECT_EQ(ToCodePage(wide), all);
}

TEST(CodePage, CharactersWithoutAByteAreRefused) {
    EXPECT_FALSE(ToCodePage(u"PC RADIO \u4E2D"));
    EXPECT_FALSE(ToCodePage(u"\u0142"));
    EXPECT_EQ(ToCodePage(u""), std::string());
}

}  // namespace
}  // namespace tarvix
