// tarvix-rds as a newcomer uses it: replaying and following the virtual card's journal.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <regex>
#include <thread>

#include "rds/AirTime.h"
#include "rds/GroupSync.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::filesystem::path Tool() {
    return test::BinaryFolder() / "tarvix-rds";
}

void Write(const std::filesystem::path& path, const std::string& text) {
    // Text is appended, and the file is made if it does not exist; a test that wants a new journal
    // removes the old one first. The temporary stream closes at the end of the statement, so the
    // text is in the file before the tool is started.
    std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

const std::string kStation =
    "IsTarvix2007\n"
    "SetFrequency 100000 2\n"
    "SetStereo\n"
    "SetRDS \"PWR\" \"1\"\n"
    "SetRDS \"PS00\" \"YLE X3M \"\n"
    "SetRDS \"PS01\" \"M\\xF6bel\"\n"
    "SetRDS \"PD00\" \"3\"\n"
    "SetRDS \"PD01\" \"1\"\n"
    "SetRDS \"RT\" \"M\\xF6beltr\\xE4gerf\\xFC\\xDFe\"\n"
    "SetRDS \"PTY\" \"09\"\n"
    "SetRDS \"CCAC\" \"098\"\n"
    "SetRDS \"PREF\" \"004\"\n"
    "SetRDS \"TA\" \"1\"\n"
    "SetRDS \"DID0\" \"1\"\n"
    "SetRDS \"AF0\" \"\\xE5\"\n"
    "SetRDS \"AF1\" \"\\x81\"\n"
    "SetRDS \"ECC\" \"\\x06\"\n";

class RdsTool : public ::testing::Test {
protected:
    // The folder must be declared before the journal, whose initial value is built from it:
    // members are initialised in the order of their declaration.
    test::TempFolder folder;
    std::filesystem::path journal = folder / "journal.txt";
};

TEST_F(RdsTool, ReplayWritesTheGroupsOfTheAirTimeAskedFor) {
    Write(journal, kStation);
    const test::CapturedRun run =
        test::RunCapturing(Tool(), {"--journal", journal, "--seconds", "10"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_THAT(run.err, IsEmpty());
    // A group is written as its four blocks of 16 bits, each as four capital hexadecimal digits.
    const std::regex line("^[0-9A-F]{4} [0-9A-F]{4} [0-9A-F]{4} [0-9A-F]{4}$");
    std::istringstream lines(run.out);
    std::size_t count = 0;
    for (std::string text; std::getline(lines, text); ++count) {
        EXPECT_TRUE(std::regex_match(text, line)) << text;
    }
    EXPECT_EQ(count, rds::GroupsIn(10));
    // The second block, 0132, holds PTY 9 (0132 shifted right by five bits), TA 1 and segment 2,
    // the fifth and sixth characters of the name. In the third, E1 announces one frequency and 7D
    // is 125: 87.5 + 12.5 = 100.0 MHz.
    EXPECT_THAT(run.out, HasSubstr("6204 0132 E17D 5833\n"));  // one AF 100.0 MHz; PS "X3"
    // A second replay of the same journal must give the same text, so the output cannot depend on
    // the clock or on state left by the first run.
    EXPECT_EQ(test::RunCapturing(Tool(), {"--journal", journal, "--seconds", "10"}).out, run.out);
}

TEST_F(RdsTool, BitsAreTheGroupsAsTheyGoOnTheAir) {
    Write(journal, kStation);
    const test::CapturedRun hex =
        test::RunCapturing(Tool(), {"--journal", journal, "--seconds", "4"});
    const test::CapturedRun bits =
        test::RunCapturing(Tool(), {"--journal", journal, "--seconds", "4", "--bits"});
    ASSERT_EQ(bits.exitStatus, 0) << bits.err;
    // One synchroniser reads the bits of all lines as one stream, as a receiver would; line ends
    // mean nothing to it.
    rds::GroupSync sync;
    std::string decoded;
    std::istringstream lines(bits.out);
    for (std::string line; std::getline(lines, line);) {
        // A group on the air has four blocks of 26 bits, 16 of data and 10 of check word: 4 × 26 =
        // 104.
        ASSERT_EQ(line.size(), 104u);
        for (const char bit : line) {
            ASSERT_TRUE(bit == '0' || bit == '1') << line;
            // Push returns a group only with the bit that completes one, so most calls add nothing
            // to the text.
            if (const auto group = sync.Push(bit == '1')) decoded += rds::HexLine(*group) + "\n";
        }
    }
    // The whole texts are compared, so a group lost at the beginning while the synchroniser finds
    // its place would fail too.
    EXPECT_EQ(decoded, hex.out);
}

TEST_F(RdsTool, NothingOnTheAirWhileTheTransmitterOrTheEncoderIsOff) {
    // The first line sets the transmitter to level 0, the second turns the encoder off. Each is
    // appended to a station that would otherwise send.
    for (const char* last : {"SetFrequency 86000 0\n", "SetRDS \"PWR\" \"0\"\n"}) {
        std::filesystem::remove(journal);
        Write(journal, kStation + last);
        const test::CapturedRun run =
            test::RunCapturing(Tool(), {"--journal", journal, "--seconds", "5"});
        // Silence is a valid result and not an error: the status is 0, the output is empty, and
        // the reason goes to the error stream.
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr("no RDS on the air"));
    }
}

// A card that was never given its data has no PI, and a PI 0000 would be no station at all.
TEST_F(RdsTool, ACardWithoutItsDataSendsNoRdsAndTheReceiverSaysWhy) {
    // The journal turns the transmitter and the encoder on and gives a name and a reference, but
    // no CCAC, from which the first half of the PI comes.
    Write(journal,
          "IsTarvix2007\nSetFrequency 100000 2\nSetRDS \"PWR\" \"1\"\n"
          "SetRDS \"PS00\" \"ROCK\"\nSetRDS \"PREF\" \"001\"\n");
    const test::CapturedRun groups =
        test::RunCapturing(Tool(), {"--journal", journal, "--seconds", "5"});
    EXPECT_EQ(groups.exitStatus, 0);
    EXPECT_THAT(groups.out, IsEmpty());
    EXPECT_THAT(groups.err, HasSubstr("no RDS on the air: the encoder has no PI"));
    const test::CapturedRun summary =
        test::RunCapturing(Tool(), {"--journal", journal, "--summary"});
    EXPECT_EQ(summary.exitStatus, 0);
    // The summary explains the silence in its own output, where the group output above leaves it
    // to the error stream.
    EXPECT_EQ(summary.out,
              "Tuned to 100.000 MHz, mono.\n"
              "No RDS: the encoder has no PI, since no \"CCAC\" came, and sends nothing without "
              "one; \"Update RDS\" gives it its data.\n");
}

TEST_F(RdsTool, SummaryShowsWhatAReceiverShows) {
    // The added line is the eighteenth of the journal. Its 45 lies outside 00 to 31, so PTY 9 from
    // the station stays in the summary.
    Write(journal, kStation + "SetRDS \"PTY\" \"45\"\n");
    const test::CapturedRun run = test::RunCapturing(Tool(), {"--journal", journal, "--summary"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The durations 3 and 1 show as 3.1 s and 1.1 s, and the second name is padded with blanks to
    // eight characters. The stereo in the first line comes from SetStereo, the one after DI from
    // DID0.
    EXPECT_EQ(run.out,
              "Tuned to 100.000 MHz, stereo.\n"
              "PI:  6204\n"
              "PS:  \"YLE X3M \" for 3.1 s\n"
              "     \"Möbel   \" for 1.1 s\n"
              "     then again from the first\n"
              "RT:  \"Möbelträgerfüße\"\n"
              "PTY: 9 Varied\n"
              "TP:  0    TA: 1    MS: speech\n"
              "DI:  stereo\n"
              "AF:  100.0 MHz\n"
              "ECC: E1\n");
    EXPECT_EQ(run.err, journal.string() +
                           ":18: PTY ignored, the previous value stays: two digits, 00 to 31\n");
}

// A journal made on Windows holds the panel's texts in the machine's ANSI code page.
TEST_F(RdsTool, TextsAreReadInTheJournalsCodePage) {
    struct Case {
        std::vector<std::string> codePage;  // the option, when given
        std::string value;                  // as the journal writes it
        std::string ps;                     // what a receiver shows
    };
    // The same byte gives another letter under another code page: \xDD is Ý in 1250 and 28591 but
    // İ in 1254. Without the option these bytes are read as under 28591.
    const std::vector<Case> cases{
        {{"--code-page", "1252"}, "\\x80\\x8A\\x9A\\x8E\\x9E\\x8C\\x9C\\x89", "€ŠšŽžŒœ‰"},
        {{"--code-page", "1250"}, "\\xC8ESK\\xDD", "ČESKÝ   "},
        {{"--code-page", "1254"}, "\\xDDZM\\xDDR", "İZMİR   "},
        {{"--code-page", "28591"}, "\\xC8\\xDD", "ÈÝ      "},
        {{}, "\\xC8\\xDD", "ÈÝ      "}};
    for (const Case& c : cases) {
        std::filesystem::remove(journal);
        // A duration of 0 takes the station's second name out of the turn, so the tested name is
        // shown all the time and can be matched exactly.
        Write(journal, kStation + "SetRDS \"PS00\" \"" + c.value + "\"\nSetRDS \"PD01\" \"0\"\n");
        std::vector<std::string> args{"--journal", journal, "--summary"};
        args.insert(args.end(), c.codePage.begin(), c.codePage.end());
        const test::CapturedRun run = test::RunCapturing(Tool(), args);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr("PS:  \"" + c.ps + "\" all the time\n")) << c.value;
        EXPECT_THAT(run.err, IsEmpty());
    }
    const test::CapturedRun unknown =
        test::RunCapturing(Tool(), {"--journal", journal, "--summary", "--code-page", "4242"});
    // A wrong option value ends with status 2, like other errors of the command line; an error in
    // the journal gives 1.
    EXPECT_EQ(unknown.exitStatus, 2);
    EXPECT_THAT(unknown.err, HasSubstr("--code-page takes the number of a code page"));
}

TEST_F(RdsTool, BadJournalsNameTheLineAndWriteNothing) {
    // The line numbers in the messages count from the start of the added text. The empty line in
    // the second case counts as a line, and the third text stops inside a quoted value without a
    // newline.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"IsTarvix2007\nSetVolume 3\n", ":2: not a card call: \"SetVolume 3\""},
        {"SetMono\n\nSetRDS \"PS00\" \"A\\x4G\"\n", ":3: the item value: broken escape"},
        {"SetRDS \"PS00\" \"ROCK\"\nSetRDS \"PS01\" \"PO", ":2: the item value: line cut short"},
        {"SetFrequency 100000\n", ":1: line cut short: the level is missing"}};
    for (const auto& [text, message] : cases) {
        std::filesystem::remove(journal);
        Write(journal, kStation + text);
        // This must equal the number of lines in kStation; a line added there without a change
        // here makes all the cases fail.
        const std::size_t stationLines = 17;
        const std::string where = message.substr(0, message.find(':', 1));
        const std::string line = std::to_string(stationLines + std::stoul(where.substr(1)));
        const test::CapturedRun run =
            test::RunCapturing(Tool(), {"--journal", journal, "--seconds", "3"});
        EXPECT_EQ(run.exitStatus, 1);
        // The good lines before the bad one must not lead to output either: the journal is read
        // through before groups are written.
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr("tarvix-rds: " + journal.string() + ":" + line +
                                       message.substr(where.size())));
    }
}

// A journal may come down a pipe: --journal <(ssh station cat journal.txt)
TEST_F(RdsTool, AJournalOnAPipeIsReadAsAFile) {
    const std::filesystem::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for writing blocks until a reader opens it, so the writer needs its own
    // thread; on this one the tool would not get to start. Closing the stream gives the tool its
    // end of file.
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << kStation; });
    const test::CapturedRun run = test::RunCapturing(Tool(), {"--journal", pipe, "--summary"});
    // The thread must be joined before it is destroyed, or the program would be terminated. It
    // ends once the tool has opened the pipe and taken the text.
    writer.join();
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("PI:  6204\n"));
}

// A NUL byte in a line must not cut the message that names it.
TEST_F(RdsTool, ABadLineIsShownWhole) {
    // The length is given because a string built from the literal alone would end at the NUL: 7
    // letters, the NUL, 9 characters and the newline make 18.
    Write(journal, kStation + std::string("SetMono\0 and more\n", 18));
    const test::CapturedRun run =
        test::RunCapturing(Tool(), {"--journal", journal, "--seconds", "1"});
    EXPECT_EQ(run.exitStatus, 1);
    // The NUL is shown as \x00 and the text behind it follows, so the message does not stop at
    // SetMono.
    EXPECT_THAT(run.err, HasSubstr(":18: not a card call: \"SetMono\\x00 and more\"\n"));
}

TEST_F(RdsTool, AMissingJournalIsNamed) {
    const test::CapturedRun run = test::RunCapturing(
        Tool(), {"--journal", (folder / "absent.txt").string(), "--seconds", "1"});
    // A replay does not wait for its journal, unlike --follow: it fails at once and names the
    // path.
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_THAT(run.err, HasSubstr("cannot read " + (folder / "absent.txt").string()));
}

// Live, the journal is followed by its name as tail -F follows a file: the panel may start
// after the tool, and the journal may be removed and come again.
TEST_F(RdsTool, FollowWaitsForAMissingJournal) {
    test::BackgroundProcess follower(Tool(), {"--follow", journal, "--summary"},
                                     folder / "out.txt");
    // The pause lets the tool start and find no journal, which the message checked at the end
    // depends on.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Write(journal, kStation);
    ASSERT_TRUE(follower.WaitForOutput("PS:  \"YLE X3M \"")) << follower.Errors();
    std::filesystem::remove(journal);
    // This pause lets the follower notice that the journal is gone before it comes back under the
    // same name.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Write(journal, kStation + "SetRDS \"PS00\" \"AGAIN\"\n");
    // AGAIN has five letters and is filled up to the eight characters of a name.
    ASSERT_TRUE(follower.WaitForOutput("PS:  \"AGAIN   \"")) << follower.Errors();
    // An interrupt is the normal way to end a follower, so it must give status 0.
    EXPECT_EQ(follower.Interrupt(), 0);
    EXPECT_THAT(follower.Errors(), HasSubstr(journal.string() + " is missing: waiting for it"));
}

// A journal begun anew is read from its start by a fresh card: nothing of the old one stays.
TEST_F(RdsTool, FollowReadsAReplacedOrTruncatedJournalAfresh) {
    // Longer than the station, so that a reader that kept its place would land inside a line.
    const std::string next =
        "IsTarvix2007\nSetFrequency 100000 2\nSetRDS \"PWR\" \"1\"\n"
        "SetRDS \"CCAC\" \"036\"\nSetRDS \"PREF\" \"001\"\n"
        "SetRDS \"PS00\" \"NEXT ONE\"\nSetRDS \"PD00\" \"5\"\n" +
        std::string(kStation.size(), '\n') + "SetMono\n";
    // This journal has no name item, so a receiver of a fresh card shows eight blanks. A card that
    // kept its old data would still show the station's name.
    const std::string shorter =
        "IsTarvix2007\nSetFrequency 100000 2\nSetRDS \"PWR\" \"1\"\n"
        "SetRDS \"CCAC\" \"036\"\nSetRDS \"PREF\" \"001\"\n";
    // The new journal sets neither stereo nor radiotext, so mono and the empty RT show that the
    // old values are gone. CCAC 036 is hexadecimal 24, which with reference 001 gives the PI 2401.
    const std::string afterNext =
        "Tuned to 100.000 MHz, mono.\nPI:  2401\n"
        "PS:  \"NEXT ONE\" all the time\nRT:  \"\"\n";
    const std::string afterShorter =
        "Tuned to 100.000 MHz, mono.\nPI:  2401\n"
        "PS:  \"        \" all the time\nRT:  \"\"\n";
    // The function changes the journal while the follower runs, and shown is the text that the
    // follower must print afterwards.
    struct Way {
        const char* name;
        std::function<void()> begin;
        std::string shown;
    };
    const std::filesystem::path other = folder / "other.txt";
    const std::vector<Way> ways{
        {"moved in its place",
         [&] {
             // The new journal is written in full under another name and then renamed over the old
             // one, so the follower sees the change in one step.
             Write(other, next);
             std::filesystem::rename(other, journal);
         },
         afterNext},
        {"removed and written again",
         [&] {
             std::filesystem::remove(journal);
             Write(journal, next);
         },
         afterNext},
        {"truncated and written longer at once",
         [&] { std::ofstream(journal, std::ios::binary | std::ios::trunc) << next; }, afterNext},
        {"truncated to fewer lines",
         [&] { std::ofstream(journal, std::ios::binary | std::ios::trunc) << shorter; },
         afterShorter}};
    // Each way starts with the plain station and a follower of its own. The next journal is padded
    // to be longer than the old one, so a follower that looked only for a shrinking file would not
    // notice the third way.
    for (const Way& way : ways) {
        std::filesystem::remove(journal);
        Write(journal, kStation);
        // Each way has its own output file, so text from an earlier follower cannot satisfy the
        // waits below.
        test::BackgroundProcess follower(Tool(), {"--follow", journal, "--summary"},
                                         folder / (std::string(way.name) + ".txt"));
        // The follower must have read the old journal before it is replaced; otherwise it could
        // start with the new one, and the test would show nothing.
        ASSERT_TRUE(follower.WaitForOutput("PS:  \"YLE X3M \"")) << way.name;
        way.begin();
        EXPECT_TRUE(follower.WaitForOutput(way.shown)) << way.name << "\n"
                                                       << follower.Output() << follower.Errors();
        EXPECT_EQ(follower.Interrupt(), 0) << way.name << ": " << follower.Errors();
    }
}

TEST_F(RdsTool, CommandLinesThatDoNotSayWhatToDo) {
    // The journal is there and good, so the command line alone can be the reason for the refusal.
    Write(journal, kStation);
    // The lines lack a source, an output or a value, join options that exclude each other, give a
    // number of seconds that cannot be used, or name an unknown option.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"--journal", journal},
        {"--journal", journal, "--seconds", "ten"},
        {"--journal", journal, "--seconds", "7767050136298759"},
        {"--journal", journal, "--seconds", "18446744073709551615"},
        {"--journal", journal, "--seconds", "10", "--summary"},
        {"--follow", journal, "--seconds", "10"},
        {"--journal", journal, "--follow", journal},
        {"--journal", journal, "--seconds"},
        {"--journal", journal, "--seconds", "1", "--bits", "--summary"},
        {"--journal", journal, "--seconds", "1", "--loud"}};
    for (const auto& args : cases) {
        const test::CapturedRun run = test::RunCapturing(Tool(), args);
        // Status 2 together with the usage text marks a wrong command line, and nothing goes to
        // the output.
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_THAT(run.err, HasSubstr("usage: tarvix-rds"));
        EXPECT_THAT(run.out, IsEmpty());
    }
}

TEST_F(RdsTool, FollowShowsTheReceiverAgainWhenTheJournalChanges) {
    Write(journal, kStation);
    test::BackgroundProcess follower(Tool(), {"--follow", journal, "--summary"},
                                     folder / "out.txt");
    ASSERT_TRUE(follower.WaitForOutput("PS:  \"YLE X3M \"")) << follower.Output();
    // Both items come in one write. The summary prints PS before RT, so once the new radiotext has
    // appeared, the name belonging to it is already in the output.
    Write(journal, "SetRDS \"RT\" \"Now with news\"\nSetRDS \"PS00\" \"NEWS\"\n");
    ASSERT_TRUE(follower.WaitForOutput("RT:  \"Now with news\"")) << follower.Output();
    EXPECT_THAT(follower.Output(), HasSubstr("PS:  \"NEWS    \" for"));
    // Level 0 turns the transmitter off; the follower reports that and goes on running until it is
    // interrupted.
    Write(journal, "SetFrequency 86000 0\n");
    ASSERT_TRUE(follower.WaitForOutput("Nothing on the air")) << follower.Output();
    EXPECT_EQ(follower.Interrupt(), 0);
}

TEST_F(RdsTool, FollowWritesGroupsAsTheAirTimePasses) {
    Write(journal, kStation);
    test::BackgroundProcess follower(Tool(), {"--follow", journal}, folder / "out.txt");
    // The text is the station's PI and the beginning of a second block whose first digit, 0, is
    // the group type.
    ASSERT_TRUE(follower.WaitForOutput("6204 0", 12)) << follower.Output();
    // Only the first half of the PI changes: 036 is hexadecimal 24, and the reference 004 stays,
    // which gives 2404.
    Write(journal, "SetRDS \"CCAC\" \"036\"\n");
    ASSERT_TRUE(follower.WaitForOutput("2404 0", 5)) << follower.Output();
    EXPECT_EQ(follower.Interrupt(), 0);
}

// The virtual card's own journal, written as the panel drives it, replays as it was set; what
// the encoder ignores shows in the card's trace.
TEST_F(RdsTool, TheVirtualCardsJournalReplays) {
    // The journal, the trace and the state of the card are set through the environment of the
    // probe. The state lies in the temporary folder, so this run neither finds nor leaves values
    // elsewhere.
    const std::vector<std::pair<std::string, std::string>> env{
        {"TARVIX_SIM_JOURNAL", journal.string()},
        {"TARVIX_SIM_TRACE", "1"},
        {"TARVIX_SIM_STATE", (folder / "card-state.txt").string()}};
    // The arguments are a sequence of card calls, with an item name and a value after each rds.
    // The literal for RÖCK is split after \xD6 because the C that follows would be read as a
    // further hexadecimal digit.
    const test::CapturedRun probe = test::RunCapturing(test::BinaryFolder() / "card_probe",
                                                       {"present",
                                                        "tune",
                                                        "95000",
                                                        "3",
                                                        "rds",
                                                        "PWR",
                                                        "1",
                                                        "rds",
                                                        "PS00",
                                                        "R\xD6"
                                                        "CK",
                                                        "rds",
                                                        "PD00",
                                                        "2",
                                                        "rds",
                                                        "RT",
                                                        "A ~ B",
                                                        "rds",
                                                        "PTY",
                                                        "99",
                                                        "rds",
                                                        "CCAC",
                                                        "036",
                                                        "rds",
                                                        "PREF",
                                                        "001"},
                                                       env);
    ASSERT_EQ(probe.exitStatus, 0) << probe.out << probe.err;
    // The trace shows the call as it was made and then, indented, what the encoder did with it: 99
    // is refused and the tilde becomes a blank.
    EXPECT_THAT(probe.err, HasSubstr("tarvixapi: SetRDS \"PTY\" \"99\""));
    EXPECT_THAT(probe.err, HasSubstr("tarvixapi:   PTY ignored, the previous value stays"));
    EXPECT_THAT(probe.err,
                HasSubstr("tarvixapi:   RT: the character U+007E \"~\" has no RDS code and "
                          "goes out as a blank"));
    const test::CapturedRun run = test::RunCapturing(Tool(), {"--journal", journal, "--summary"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // No stereo call was made, so the tuning line says mono. CCAC 036 and PREF 001 give the PI
    // 2401.
    EXPECT_THAT(run.out, HasSubstr("Tuned to 95.000 MHz, mono.\nPI:  2401\n"));
    EXPECT_THAT(run.out, HasSubstr("PS:  \"RÖCK    \" all the time\n"));
    // The blank sent for the tilde stands between the two typed ones, which makes three blanks
    // between A and B.
    EXPECT_THAT(run.out, HasSubstr("RT:  \"A   B\"\n"));
}

}  // namespace
}  // namespace tarvix
