/*
 * Checks how a line of text from a playout system turns into an answer and, where it is accepted,
 * an update of one item, and how free text is made to fit the card. The first suites are tables of
 * whole lines that run through ReadCommand by one shared test body; the cut cases take the same
 * way but look only at the resulting value. The later tests call the text helpers directly with
 * characters at the edges of their rules. No test changes anything another one reads, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "playout/CardText.h"
#include "playout/Command.h"
#include "playout/ControlCharacters.h"

namespace tarvix::playout {
namespace {

using namespace std::string_literals;

struct CommandCase {
    // Bytes, not a C string, so that a case can hold a NUL; such a literal needs the s suffix or
    // it would end at the first \x00.
    std::string line;
    std::string answer;
    // Empty means nothing is to change, which differs from an update whose value is the empty
    // string: "TEXT=" gives the latter, "TA=" the former.
    std::optional<Update> update;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class CommandLines : public testing::TestWithParam<CommandCase> {};

// Both halves are compared in each case, so an error answer that still carried an update would
// fail, as would an OK without one.
TEST_P(CommandLines, AnswerAndUpdate) {
    const CommandResult result = ReadCommand(GetParam().line);
    EXPECT_EQ(AnswerText(result.answer), GetParam().answer);
    EXPECT_EQ(result.update, GetParam().update);
}

// The system's code page here is Latin-1.
INSTANTIATE_TEST_SUITE_P(
    Radiotext, CommandLines,
    testing::Values(
        CommandCase{"TEXT=Artist - Title", "OK", Update{Item::RT, "Artist - Title"}},
        CommandCase{"RT=Artist", "OK", Update{Item::RT, "Artist"}},
        CommandCase{"RT1=Artist", "OK", Update{Item::RT, "Artist"}},
        CommandCase{"text=lower case word", "OK", Update{Item::RT, "lower case word"}},
        CommandCase{"Rt1=Mixed", "OK", Update{Item::RT, "Mixed"}},
        CommandCase{"  TEXT \t=  Blanks around  ", "OK", Update{Item::RT, "Blanks around"}},
        CommandCase{"TEXT=a=b", "OK", Update{Item::RT, "a=b"}},
        CommandCase{"TEXT=", "OK", Update{Item::RT, ""}},
        CommandCase{"TEXT=Caf\xC3\xA9", "OK", Update{Item::RT, "Caf\xE9"}},
        CommandCase{"TEXT=Caf\xE9 au lait", "OK", Update{Item::RT, "Caf\xE9 au lait"}},
        CommandCase{"TEXT=\xCE\xA9mega", "OK", Update{Item::RT, " mega"}},
        CommandCase{"TEXT=smile \xF0\x9F\x98\x80!", "OK", Update{Item::RT, "smile  !"}},
        CommandCase{"TEXT=tab\there", "OK", Update{Item::RT, "tab here"}},
        CommandCase{"TEXT=bell\x07 and\x7F del\xC2\x85", "OK", Update{Item::RT, "bell and del"}},
        CommandCase{"TEXT=\x00\x01\x02"s, "ERR value", std::nullopt},
        CommandCase{"TEXT=\x1B\xC2\x85", "ERR value", std::nullopt},
        CommandCase{"TEXT=\xC2\xA0\xC2\xA0", "OK", Update{Item::RT, ""}},
        CommandCase{"TEXT=\xA0", "OK", Update{Item::RT, ""}},
        CommandCase{"TEXT=\xE2\x80\x8B\xE2\x80\x83\xEF\xBB\xBF", "OK", Update{Item::RT, ""}},
        CommandCase{"TEXT=a\xC2\xA0"
                    "b",
                    "OK",
                    Update{Item::RT,
                           "a\xA0"
                           "b"}},
        CommandCase{"TEXTE=x", "ERR unknown", std::nullopt},
        CommandCase{"TEXT x", "ERR unknown", std::nullopt}));

// Flags are compared by number and stored as one digit, so "00" comes out as "0". Unlike a
// radiotext, an empty value is an error here, and a blank inside the value is not skipped: "1 0"
// is neither 1 nor 10.
INSTANTIATE_TEST_SUITE_P(Flags, CommandLines,
                         testing::Values(CommandCase{"TA=1", "OK", Update{Item::TA, "1"}},
                                         CommandCase{"TA=0", "OK", Update{Item::TA, "0"}},
                                         CommandCase{"ta = 1", "OK", Update{Item::TA, "1"}},
                                         CommandCase{"TP=1", "OK", Update{Item::TP, "1"}},
                                         CommandCase{"TP=00", "OK", Update{Item::TP, "0"}},
                                         CommandCase{"MS=1", "OK", Update{Item::MS, "1"}},
                                         CommandCase{"MS=0", "OK", Update{Item::MS, "0"}},
                                         CommandCase{"TA=2", "ERR value", std::nullopt},
                                         CommandCase{"TA=on", "ERR value", std::nullopt},
                                         CommandCase{"TA=", "ERR value", std::nullopt},
                                         CommandCase{"TP=1 0", "ERR value", std::nullopt},
                                         CommandCase{"MS=-1", "ERR value", std::nullopt}));

// The accepted range is 0 to 31 and the value is padded to two digits, so 7 and 07 give the same
// update. Only digits count, so a sign or a decimal point is refused. The twenty nines exceed 64
// bits and must fail instead of wrapping round into the range.
INSTANTIATE_TEST_SUITE_P(ProgrammeType, CommandLines,
                         testing::Values(CommandCase{"PTY=0", "OK", Update{Item::PTY, "00"}},
                                         CommandCase{"PTY=7", "OK", Update{Item::PTY, "07"}},
                                         CommandCase{"PTY=07", "OK", Update{Item::PTY, "07"}},
                                         CommandCase{"pty=31", "OK", Update{Item::PTY, "31"}},
                                         CommandCase{"PTY=32", "ERR value", std::nullopt},
                                         CommandCase{"PTY=+7", "ERR value", std::nullopt},
                                         CommandCase{"PTY=7.0", "ERR value", std::nullopt},
                                         CommandCase{"PTY=99999999999999999999", "ERR value",
                                                     std::nullopt},
                                         CommandCase{"PTY=Rock", "ERR value", std::nullopt}));

// Names that are known but closed to playout are refused whatever their value and case, while a
// name that is not known, or is missing before the equals sign, gets the other error.
INSTANTIATE_TEST_SUITE_P(Identity, CommandLines,
                         testing::Values(CommandCase{"PS=ROCK FM", "ERR refused", std::nullopt},
                                         CommandCase{"ps=x", "ERR refused", std::nullopt},
                                         CommandCase{"PI=D3C4", "ERR refused", std::nullopt},
                                         CommandCase{"AF=87.6", "ERR refused", std::nullopt},
                                         CommandCase{"ECC=E0", "ERR refused", std::nullopt},
                                         CommandCase{"DI=1", "ERR refused", std::nullopt},
                                         CommandCase{"PWR=0", "ERR unknown", std::nullopt},
                                         CommandCase{"=1", "ERR unknown", std::nullopt}));

// None of the command lines above yields TooLong, so its text is checked only here.
TEST(CommandAnswers, EachAnswerHasItsText) {
    EXPECT_EQ(AnswerText(Answer::Ok), "OK");
    EXPECT_EQ(AnswerText(Answer::Unknown), "ERR unknown");
    EXPECT_EQ(AnswerText(Answer::WrongValue), "ERR value");
    EXPECT_EQ(AnswerText(Answer::Refused), "ERR refused");
    EXPECT_EQ(AnswerText(Answer::TooLong), "ERR too long");
}

struct CutCase {
    std::string text;
    std::string card;
};

class RadiotextCut : public testing::TestWithParam<CutCase> {};

TEST_P(RadiotextCut, LongTextIsCutAtTheLastBlankThatFits) {
    const CommandResult result = ReadCommand("TEXT=" + GetParam().text);
    // Stops the test here if there is no update, since the next lines dereference it.
    ASSERT_TRUE(result.update);
    EXPECT_EQ(result.update->value, GetParam().card);
    // Bytes can stand for characters because the card's text has one byte for each.
    EXPECT_LE(result.update->value.size(), 64u);
}

// Leaves four of the 64 places free, so the cases below can put a blank or a word's end exactly at
// the limit.
const std::string k60(60, 'a');

// With " bcdefgh" the text has 68 characters and the 64th falls inside the word, so the cut goes
// back to the blank after k60. With "bcd  e" the 64th character is itself a blank, which is
// dropped and leaves 63. Seventy letters without a blank are cut hard at 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadiotextCut,
    testing::Values(CutCase{std::string(64, 'x'), std::string(64, 'x')},
                    CutCase{k60 + " bcdefgh", k60}, CutCase{k60 + " bcd efgh", k60 + " bcd"},
                    // The blank right after the 64th character: the word before it fits.
                    CutCase{k60 + " bcd ef", k60 + " bcd"}, CutCase{k60 + "bc e", k60 + "bc e"},
                    CutCase{k60 + "bcd  e", k60 + "bcd"},
                    CutCase{std::string(70, 'y'), std::string(64, 'y')},
                    // A blank before the first word is no place to cut: the text would be lost.
                    // The arrow, which the code page lacks, is that blank.
                    CutCase{"\xE2\x86\x92" + std::string(70, 'y'), " " + std::string(63, 'y')},
                    // Counted in card characters: é is two bytes in UTF-8 and one on the card.
                    CutCase{"\xC3\xA9" + std::string(63, 'z'), "\xE9" + std::string(63, 'z')}));

TEST(CardText, OneLineFollowsTheEditsRule) {
    EXPECT_EQ(OneLine(u"PC\nRADIO"), u"PC RADIO");
    EXPECT_EQ(OneLine(u"PC\r\nRADIO"), u"PC RADIO");
    EXPECT_EQ(OneLine(u"PC\rRADIO\t1"), u"PC RADIO 1");
    // The s suffix keeps what follows the NUL in the text. These characters vanish without leaving
    // a blank, unlike the line ends and tabs above.
    EXPECT_EQ(OneLine(u"a\u0000b\u001Bc\u007Fd\u0085e\u009Ff"s), u"abcdef");
    // The euro sign is not in Latin-1 yet stays, since OneLine does not convert to the code page.
    EXPECT_EQ(OneLine(u"\u00A0\u00E9\u20AC"), u"\u00A0\u00E9\u20AC");
}

TEST(CardText, ALineOfNothingButControlCharactersIsNoLine) {
    for (const std::u16string& text :
         {u"Artist\n\u0000\nTitle"s, u"Artist\r\n\u001B\u0085\r\nTitle"s, u"Artist\n\u2028\nTitle"s,
          u"Artist\n\u202E\u2066\u200F\nTitle"s, u"Artist\n \t \nTitle"s,
          u"\n\u0000\nArtist\nTitle\n"s}) {
        // One blank between the words shows that the middle line was dropped whole; an empty line
        // kept in the join would add a second blank.
        EXPECT_EQ(ToCardRadiotext(text), "Artist Title");
    }
    EXPECT_EQ(TextLines(u"Artist\n\u0000\nTitle"s),
              (std::vector<std::u16string>{u"Artist", u"Title"}));
}

TEST(CardText, SeparatorsAndBidirectionalControlsAreControlCharacters) {
    EXPECT_EQ(OneLine(u"a\u2028b\u2029c"), u"a b c") << "line and paragraph separators end lines";
    EXPECT_EQ(OneLine(u"a\u202Eb\u200Ec\u2067d\u061Ce"), u"abcde");
    // Mostly the first and last codes of each range, where a wrong bound would show.
    for (const char32_t code : {0x00u, 0x1Fu, 0x7Fu, 0x85u, 0x9Fu, 0x2028u, 0x2029u, 0x061Cu,
                                0x200Eu, 0x200Fu, 0x202Au, 0x202Eu, 0x2066u, 0x2069u}) {
        EXPECT_TRUE(IsControlCharacter(code)) << static_cast<unsigned>(code);
    }
    // Close neighbours of those ranges: 0x20 follows 0x1F, 0xA0 follows 0x9F, 0x200D comes before
    // 0x200E and 0x206A follows 0x2069.
    for (const char32_t code : {0x20u, 0x7Eu, 0xA0u, 0x200Du, 0x2030u, 0x206Au}) {
        EXPECT_FALSE(IsControlCharacter(code)) << static_cast<unsigned>(code);
    }
    // The doubled backslash makes the expected text four printable characters, not the control
    // character itself.
    EXPECT_EQ(EscapedControl(0x1B), "\\x1B");
    EXPECT_EQ(EscapedControl(0x2028), "\\u2028");
}

TEST(CardText, BlanksAloneAreNoText) {
    EXPECT_EQ(ToCardRadiotext(u"    "), "");
    EXPECT_EQ(ToCardRadiotext(u" \t\u0001 "), "");
    // Through the command, blanks still give an update, so they clear the text rather than being
    // ignored.
    EXPECT_EQ(ReadCommand("TEXT=    ").update, (Update{Item::RT, ""}));
    // The code page's no-break space and the spaces of no width show nothing either.
    EXPECT_EQ(ToCardRadiotext(u"\u00A0 \u00A0"), "");
    EXPECT_EQ(ToCardRadiotext(u"\u200B\u2060\u3000\uFEFF\u202F"), "");
    // What the cut keeps of no-break spaces before a word past the card's 64 characters.
    EXPECT_EQ(ToCardRadiotext(std::u16string(66, u'\u00A0') + u")"), "");
}

TEST(CardText, Utf8IsReadStrictly) {
    // The last character lies beyond the basic plane, so its four bytes become two UTF-16 units.
    EXPECT_EQ(FromUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"\u00E9\u20AC\U0001F600");
    // Tests that no value came back, which is not the same as an empty text. These two bytes would
    // spell "/", which must be written in one.
    EXPECT_FALSE(FromUtf8("\xC0\xAF")) << "overlong";
    EXPECT_FALSE(FromUtf8("\xED\xA0\x80")) << "surrogate";
    EXPECT_FALSE(FromUtf8("\xF4\x90\x80\x80")) << "above U+10FFFF";
    EXPECT_FALSE(FromUtf8("\xE2\x82")) << "cut short";
    EXPECT_FALSE(FromUtf8("\xE9t\xE9")) << "Latin-1";
    // The same bytes that strict reading has just turned down are read as the code page, one
    // character for each byte.
    EXPECT_EQ(FromOutsideBytes("\xE9t\xE9"), u"\u00E9t\u00E9");
}

}  // namespace
}  // namespace tarvix::playout
