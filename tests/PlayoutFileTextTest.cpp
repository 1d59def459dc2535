#include <gtest/gtest.h>

#include <string>

#include "playout/NowPlayingFile.h"
#include "rds/Vocabulary.h"
#include "tests/support/ByteText.h"

namespace tarvix::playout {
namespace {

using test::Bytes;

// The bytes of a text in UTF-16 with its byte-order mark.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? Bytes({0xFE, 0xFF}) : Bytes({0xFF, 0xFE});
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

struct FileCase {
    const char* name;
    std::string bytes;
    std::u16string text;
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class FileTexts : public testing::TestWithParam<FileCase> {};

TEST_P(FileTexts, LinesTrimmedAndJoined) {
    EXPECT_EQ(FileText(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, FileTexts,
    testing::Values(
        FileCase{"Utf8", "Motörhead\nAce of Spades\n", u"Mot\u00F6rhead - Ace of Spades"},
        FileCase{"Utf8WithMark", "\xEF\xBB\xBFSigur R\xC3\xB3s\r\nHopp\xC3\xADpolla\r\n",
                 u"Sigur R\u00F3s - Hopp\u00EDpolla"},
        FileCase{"Utf16LittleEndian", Utf16(u"\u0141ódź\r\nTitle \u20AC\r\n", false),
                 u"\u0141ódź - Title \u20AC"},
        FileCase{"Utf16BigEndian", Utf16(u"Artist\nTitle", true), u"Artist - Title"},
        FileCase{"Utf16OddLastByte", Utf16(u"AB", false) + "C", u"AB"},
        FileCase{"CodePage", "Caf\xE9 del Mar\r\nEnergia\r\n", u"Caf\u00E9 del Mar - Energia"},
        FileCase{"Utf8MarkThenLatin1",
                 "\xEF\xBB\xBF"
                 "Caf\xE9",
                 u"Caf\u00E9"},
        FileCase{"TrimmedAndEmptyLinesLeftOut", "  Artist \t\n\n \t \r\n\tTitle  \n\n",
                 u"Artist - Title"},
        FileCase{"OneLine", "Only a title", u"Only a title"},
        FileCase{"ThreeLines", "A\rB\r\rC", u"A - B - C"}, FileCase{"Empty", "", u""},
        FileCase{"BlankLinesOnly", " \r\n\t\n", u""},
        FileCase{"Utf16MarkOnly", Bytes({0xFF, 0xFE}), u""},
        FileCase{"DosEndOfFileMark", "Dos Artist\r\nDos Title\r\n\x1A", u"Dos Artist - Dos Title"},
        FileCase{"ControlCharactersAlone", "\x01\x02\nTitle\n\x7F \x1B\n", u"Title"}));

struct TemplateCase {
    const char* name;
    std::u16string textTemplate;
    std::string card;
};

void PrintTo(const TemplateCase& c, std::ostream* out) {
    *out << c.name;
}

class Templates : public testing::TestWithParam<TemplateCase> {};

TEST_P(Templates, PutFixedTextAroundTheFile) {
    EXPECT_EQ(NowPlayingUpdate("Artist\nTitle\n", GetParam().textTemplate),
              (Update{Item::RT, GetParam().card}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Templates,
    testing::Values(
        TemplateCase{"PlaceHolderOnly", u"%s", "Artist - Title"},
        TemplateCase{"Empty", u"", "Artist - Title"},
        TemplateCase{"Around", u"Now playing: %s", "Now playing: Artist - Title"},
        TemplateCase{"TwiceIsTheDefault", u"%s | %s", "Artist - Title"},
        TemplateCase{"Percent", u"100%% %s", "100% Artist - Title"},
        TemplateCase{"LonePercent", u"50% off %s %d", "50% off Artist - Title %d"},
        TemplateCase{"NoPlaceHolder", u"Now playing", "Now playing Artist - Title"},
        TemplateCase{"NoPlaceHolderEndingInABlank", u"On air: ", "On air: Artist - Title"},
        TemplateCase{"PercentBeforePlaceHolder", u"%%s %s", "%s Artist - Title"},
        TemplateCase{"ControlCharacters", u"\u0007Now\tplaying: %s", "Now playing: Artist - Title"},
        TemplateCase{"CharacterTheCodePageLacks", u"\u266B %s", "  Artist - Title"},
        // Filled, the card would show blanks alone: the text goes without its template.
        TemplateCase{"BlanksThatPushTheTextOut", std::u16string(70, u' ') + u"%s",
                     "Artist - Title"},
        TemplateCase{"CharactersTheCodePageLacksThatPushTheTextOut",
                     std::u16string(64, u'\u266B') + u"%s", "Artist - Title"}));

TEST(NowPlayingFile, AFileWithNothingTheCardShowsClearsWhateverTheTemplate) {
    const std::string_view files[] = {"", "\r\n  \r\n",
                                      // Cyrillic and an arrow in UTF-8, and UTF-16 with its mark
                                      "\xD0\x96\xD0\x96\n\xE2\x86\x92",
                                      std::string_view("\xFF\xFE\x00\x09\x09\x25", 6)};
    for (const std::string_view file : files) {
        EXPECT_EQ(NowPlayingUpdate(file, u"Now playing: %s"), (Update{Item::RT, ""}))
            << testing::PrintToString(file);
    }
}

TEST(NowPlayingFile, ALongTextIsCutAtTheLastBlankThatFits) {
    const Update update = NowPlayingUpdate(
        "The Very Long Band Name Orchestra\nAn Even Longer Title Of A Song\n", u"Now: %s");
    EXPECT_EQ(update.value, "Now: The Very Long Band Name Orchestra - An Even Longer Title Of");
}

TEST(NowPlayingFile, NoFileOrTemplateMakesATextLargerThanTheCardTakes) {
    // A long line under a template of many place holders once built a text of hundreds of
    // megabytes; the template now is the default and the text is cut before it goes in.
    const std::string line(65000, 'x');
    std::u16string manyPlaceHolders;
    for (int i = 0; i < 200; ++i) manyPlaceHolders += u"%s ";
    EXPECT_EQ(NowPlayingUpdate(line, manyPlaceHolders).value,
              std::string(rds::kRadiotextLength, 'x'));
    EXPECT_TRUE(TemplateProblem(manyPlaceHolders).has_value());
    // The cut leaves the card's text as it was.
    std::string words;
    while (words.size() < 65000) words += "Word ";
    EXPECT_EQ(NowPlayingUpdate(words, u"Now: %s"),
              NowPlayingUpdate(words.substr(0, 100), u"Now: %s"));
}

TEST(NowPlayingFile, CharactersBeyondTheBasicPlaneCountOnceBeforeTheCut) {
    // Forty musical notes (U+1F3B5, four bytes in UTF-8 and a pair of surrogates each), then the
    // title: 45 characters, which the card shows as 40 blanks and the title. Counted in UTF-16
    // units, the text was cut before the title, and nothing was left.
    std::string file;
    for (int i = 0; i < 40; ++i) file += "\xF0\x9F\x8E\xB5";
    file += " Song\n";
    const Update update = NowPlayingUpdate(file, u"");
    ASSERT_FALSE(FileText(file).empty());
    EXPECT_EQ(update.value, std::string(41, ' ') + "Song");
}

TEST(NowPlayingFile, OnePlaceHolderIsNoProblem) {
    for (const std::u16string_view fine : {u"", u"%s", u"Now: %s", u"%%s %s", u"50% %d"}) {
        EXPECT_FALSE(TemplateProblem(fine).has_value());
    }
    EXPECT_TRUE(TemplateProblem(u"%s | %s").has_value());
}

}  // namespace
}  // namespace tarvix::playout
