// The virtual card keeps the RDS data it was given across runs of the program, as the card's
// encoder keeps it while the machine runs: each run here is a program of its own that loads the
// real library through the real loader.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using Env = std::vector<std::pair<std::string, std::string>>;

// Runs card_probe as separate processes that share a state file, and judges the card by the file's
// exact text and by the trace on standard error. Placed() chooses where the file lies and Probe()
// runs the program. A run with kUpload fills the file, and one with kRestart shows what the card
// took from it. The other tests begin with no file, a damaged one or a path that cannot be
// written.
const std::string kFirstLine = "Tarvix virtual card: the RDS data it keeps\n";

std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The environment is taken by value, so the two additions do not reach the caller's list, which a
// test may use for a second run.
test::CapturedRun Probe(const std::vector<std::string>& args, Env env) {
    env.emplace_back("TARVIX_SIM_TRACE", "1");
    env.emplace_back("TARVIX_SIM_PRESENT", "1");
    return test::RunCapturing(test::BinaryFolder() / "card_probe", args, env);
}

// The panel's upload, in part, with one value the encoder ignores.
const std::vector<std::string> kUpload{"present", "tune", "100000", "2",   "rds",  "PWR", "1",
                                       "rds",     "PS00", "ROCK",   "rds", "CCAC", "036", "rds",
                                       "PREF",    "001",  "rds",    "PTY", "99"};
// The start of the next run: the start-up sequence sends only the encoder switch.
const std::vector<std::string> kRestart{"present", "tune", "100000", "2", "rds", "PWR", "1"};

class CardMemory : public ::testing::Test {
protected:
    test::TempFolder folder;
    // Built from folder, which must stay declared above it: members are initialised in the order
    // of their declaration.
    const Env journal{{"TARVIX_SIM_JOURNAL", (folder / "journal.txt").string()}};
    // Where the card keeps its data unless TARVIX_SIM_STATE names a file.
    Env Placed(const std::string& state, const std::string& xdgState, const std::string& home) {
        Env env = journal;
        // All three are set for each run, so that the surrounding session's own values do not
        // decide the place.
        env.insert(env.end(),
                   {{"TARVIX_SIM_STATE", state}, {"XDG_STATE_HOME", xdgState}, {"HOME", home}});
        return env;
    }
};

TEST_F(CardMemory, TheDataTakenIsKeptAndTheNextRunStartsWithIt) {
    struct Case {
        Env env;
        std::filesystem::path file;
    };
    const std::vector<Case> cases{
        {Placed((folder / "named/card.txt").string(), "", (folder / "home").string()),
         folder / "named/card.txt"},
        {Placed("", (folder / "state").string(), (folder / "home").string()),
         folder / "state/tarvix/card-state.txt"},
        {Placed("", "", (folder / "home").string()),
         folder / "home/.local/state/tarvix/card-state.txt"}};
    for (const Case& c : cases) {
        const test::CapturedRun upload = Probe(kUpload, c.env);
        ASSERT_EQ(upload.exitStatus, 0) << upload.err;
        // The entries stand sorted by name, not in the order sent, and the ignored PTY 99 is left
        // out.
        EXPECT_EQ(Read(c.file), kFirstLine +
                                    "SetRDS \"CCAC\" \"036\"\n"
                                    "SetRDS \"PREF\" \"001\"\n"
                                    "SetRDS \"PS00\" \"ROCK\"\n"
                                    "SetRDS \"PWR\" \"1\"\n")
            << c.file;
        const test::CapturedRun restart = Probe(kRestart, c.env);
        ASSERT_EQ(restart.exitStatus, 0) << restart.err;
        // The tuning comes before this run sends PWR, so "RDS on" and the four items can only come
        // from the file. The PI fits CCAC 036 and PREF 001: 36 is hex 24 and 1 is hex 01, together
        // 2401.
        EXPECT_THAT(
            restart.err,
            HasSubstr("SetFrequency 100000 2                    [on air 100000 kHz level 2, "
                      "mono, RDS on, PI 2401, 4 RDS items]"))
            << c.file;
    }
}

TEST_F(CardMemory, BeforeAnyDataTheCardHasNoPi) {
    const Env env = Placed((folder / "card.txt").string(), "", "");
    const test::CapturedRun run = Probe(kRestart, env);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The one item is the PWR that this run has just sent. A file that does not exist yet is a
    // normal start, so no damage may be reported.
    EXPECT_THAT(run.err,
                HasSubstr("[on air 100000 kHz level 2, mono, RDS on, no PI, 1 RDS items]"));
    EXPECT_THAT(run.err, Not(HasSubstr("damaged")));
}

TEST_F(CardMemory, ADamagedFileIsReportedAndIgnoredAndReplaced) {
    const std::filesystem::path file = folder / "card.txt";
    // In order: an empty file, no first line, no line end after the last entry, a value cut short,
    // a call other than SetRDS, an escape with one hex digit, and zero bytes. A correct first line
    // does not save the rest.
    const std::vector<std::string> damaged{"",
                                           "SetRDS \"PS00\" \"ROCK\"\n",
                                           kFirstLine + "SetRDS \"CCAC\" \"036\"",
                                           kFirstLine + "SetRDS \"CCAC\" \"03",
                                           kFirstLine + "SetFrequency 100000 2\n",
                                           kFirstLine + "SetRDS \"CCAC\" \"\\x9\"\n",
                                           std::string("\0\0\0\0\n", 5)};
    for (const std::string& content : damaged) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        const test::CapturedRun run = Probe(kRestart, Placed(file.string(), "", ""));
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_THAT(run.err, HasSubstr("tarvixapi: " + file.string() + " is damaged"));
        EXPECT_THAT(run.err, HasSubstr("; the card starts without the RDS data it kept"));
        EXPECT_THAT(run.err, HasSubstr("RDS on, no PI, 1 RDS items]"));
        // The file now holds only what this run sent, with nothing left of the damaged text.
        EXPECT_EQ(Read(file), kFirstLine + "SetRDS \"PWR\" \"1\"\n");
    }
}

TEST_F(CardMemory, APlaceThatCannotBeWrittenIsReportedAndTheCardGoesOn) {
    const std::filesystem::path file = folder / "blocked" / "card.txt";
    // A plain file in the folder's place makes the path fail even for a user whom permissions
    // would not stop.
    std::ofstream(folder / "blocked") << "a file where the folder should be";
    const test::CapturedRun run = Probe(kUpload, Placed(file.string(), "", ""));
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("tarvixapi: cannot write " + file.string()));
    // The running card counts all five items sent, PTY 99 among them, although the file in the
    // first test holds four.
    EXPECT_THAT(run.err, HasSubstr("RDS on, PI 2401, 5 RDS items]"));
}

}  // namespace
}  // namespace tarvix
