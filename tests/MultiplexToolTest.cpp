// tarvix-rds --mpx: the multiplex as a WAV file or raw samples, from a replay or live.
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "rds/AirTime.h"
#include "rds/Multiplex.h"
#include "rds/MultiplexTiming.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RdsDemodulator.h"
#include "tests/support/SignalMeasures.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs the tarvix-rds program as a child process on a journal in a temporary folder and checks its
// exit status, its messages and the multiplex it leaves. The helpers take the WAV file apart byte
// by byte and turn its samples into numbers, which the test demodulator turns back into groups.
// Replays are compared with the tool's own hex lines. Live runs are polled through the size of the
// temporary file, then interrupted or made to fail, and the finished file is examined.
std::filesystem::path Tool() {
    return test::BinaryFolder() / "tarvix-rds";
}

// A file that cannot be opened gives an empty string, which WavSamples then reports as too short.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Reads a little-endian number by starting at its last byte: A0 7A 03 00 becomes 0x37AA0, which is
// 228000. The bytes from at to at + size must exist, as the index is not checked.
std::uint32_t Number(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        // Without the cast, a byte above 0x7F would be sign-extended where char is signed and
        // would spoil the higher bits.
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::vector<double> Samples(const std::string& littleEndian) {
    std::vector<std::int16_t> samples(littleEndian.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The cast to 16 bits with a sign brings back negative samples: the bytes FF FF give
        // 65535, which becomes -1.
        samples[i] = static_cast<std::int16_t>(Number(littleEndian, 2 * i, 2));
    }
    return test::ToFullScale(samples);
}

// The samples of a mono 16-bit PCM WAV file at the multiplex rate whose sizes agree with its
// length; fails the test otherwise.
std::string WavSamples(const std::string& file) {
    EXPECT_GE(file.size(), 44u);
    // The EXPECT above does not stop the function, so this return keeps the header checks from
    // reading past the end of a short file.
    if (file.size() < 44) return {};
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    // A RIFF size leaves out the eight bytes of the tag and the size field themselves.
    EXPECT_EQ(Number(file, 4, 4), file.size() - 8);
    EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Number(file, 16, 4), 16u);
    EXPECT_EQ(Number(file, 20, 2), 1u);  // PCM
    EXPECT_EQ(Number(file, 22, 2), 1u);  // mono
    EXPECT_EQ(Number(file, 24, 4), 228000u);
    // Bytes per second: 228000 samples of 2 bytes each.
    EXPECT_EQ(Number(file, 28, 4), 456000u);
    EXPECT_EQ(Number(file, 32, 2), 2u);
    EXPECT_EQ(Number(file, 34, 2), 16u);
    EXPECT_EQ(file.substr(36, 4), "data");
    EXPECT_EQ(Number(file, 40, 4), file.size() - 44);
    return file.substr(44);
}

std::vector<std::string> HexLines(const std::vector<rds::Group>& groups) {
    std::vector<std::string> lines;
    for (const rds::Group& group : groups) lines.push_back(rds::HexLine(group));
    return lines;
}

std::vector<std::string> HexLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Exactly eight lines, each with its line break, so a line appended by a test is the ninth and
// must be reported as ":9:".
const std::string kStation =
    "IsTarvix2007\n"
    "SetFrequency 100000 2\n"
    "SetStereo\n"
    "SetRDS \"PWR\" \"1\"\n"
    "SetRDS \"CCAC\" \"098\"\n"
    "SetRDS \"PREF\" \"004\"\n"
    "SetRDS \"PS00\" \"ON AIR\"\n"
    "SetRDS \"RT\" \"The multiplex from the journal\"\n";

class MultiplexTool : public ::testing::Test {
protected:
    // The unnamed stream is closed at the end of the statement, so the journal is complete on disk
    // before a test starts the tool.
    MultiplexTool() { std::ofstream(journal, std::ios::binary) << kStation; }

    // Must stay ahead of the paths, whose initializers use it.
    test::TempFolder folder;
    std::filesystem::path journal = folder / "journal.txt";
    std::filesystem::path wav = folder / "air.wav";
    std::filesystem::path temporary = folder / "air.wav.part";
};

// The multiplex carries the groups that the hex lines show, and the file and the raw stream
// hold the same samples.
TEST_F(MultiplexTool, ReplayWritesTheMultiplexOfTheGroups) {
    const std::vector<std::string> seconds{"--journal", journal, "--seconds", "4"};
    // Puts the shared replay options before the given ones, so that all runs replay the same four
    // seconds.
    auto args = [&](std::vector<std::string> more) {
        more.insert(more.begin(), seconds.begin(), seconds.end());
        return more;
    };
    const test::CapturedRun toFile = test::RunCapturing(Tool(), args({"--mpx", wav}));
    ASSERT_EQ(toFile.exitStatus, 0) << toFile.err;
    EXPECT_THAT(toFile.out, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(temporary));
    const std::string samples = WavSamples(Read(wav));
    EXPECT_EQ(samples.size(), 2 * (rds::GroupsIn(4) * rds::kSamplesPerGroup + rds::kTailSamples));

    const test::CapturedRun raw = test::RunCapturing(Tool(), args({"--mpx", "-"}));
    ASSERT_EQ(raw.exitStatus, 0) << raw.err;
    // Compared with == inside EXPECT_TRUE, so a mismatch does not print both strings, each over a
    // million bytes long.
    EXPECT_TRUE(raw.out == samples) << "the raw samples differ from the file's";

    const std::vector<std::string> hex = HexLines(test::RunCapturing(Tool(), seconds).out);
    ASSERT_EQ(hex.size(), rds::GroupsIn(4));
    const test::RdsReception reception = test::ReceiveRds(Samples(samples));
    // The first group is left out because the receiver lacks the coded level before the first
    // symbol and loses that group.
    EXPECT_EQ(HexLines(reception.groups), std::vector<std::string>(hex.begin() + 1, hex.end()));
}

TEST_F(MultiplexTool, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
    std::filesystem::create_directory(folder / "a folder");
    // The first target fails because its parent folder does not exist, the second because the name
    // is taken by a folder, which must survive the attempt untouched.
    const std::vector<std::filesystem::path> cases{folder / "absent" / "air.wav",
                                                   folder / "a folder"};
    for (const std::filesystem::path& target : cases) {
        const test::CapturedRun run =
            test::RunCapturing(Tool(), {"--journal", journal, "--seconds", "2", "--mpx", target});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_THAT(run.err, HasSubstr("tarvix-rds: cannot write " + target.string() + ": "));
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a folder"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "a folder"));
}

TEST_F(MultiplexTool, NothingIsWrittenForABadJournalOrAReplayTooLongForAFile) {
    // A WAV size field has 32 bits. At 456000 bytes a second, 9418 seconds take 4294608000 bytes
    // and fit below 4294967296, one second more does not, and 10000 seconds are far beyond.
    const test::CapturedRun tooLong =
        test::RunCapturing(Tool(), {"--journal", journal, "--seconds", "10000", "--mpx", wav});
    EXPECT_EQ(tooLong.exitStatus, 1);
    EXPECT_THAT(tooLong.err, HasSubstr("a WAV file holds at most 9418 seconds"));

    std::ofstream(journal, std::ios::app) << "SetVolume 3\n";
    const test::CapturedRun bad =
        test::RunCapturing(Tool(), {"--journal", journal, "--seconds", "2", "--mpx", wav});
    EXPECT_EQ(bad.exitStatus, 1);
    EXPECT_THAT(bad.err, HasSubstr(journal.string() + ":9: not a card call"));
    // Checked after both runs, so neither may have left a file under either name.
    EXPECT_FALSE(std::filesystem::exists(wav));
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(MultiplexTool, OneOutputAtATime) {
    // In turn: two outputs together, twice; a replay without its length; and --mpx without a
    // target. Status 2 marks wrong usage, while the failures in the other tests end with 1.
    const std::vector<std::vector<std::string>> cases{
        {"--journal", journal, "--summary", "--mpx", wav},
        {"--journal", journal, "--seconds", "1", "--bits", "--mpx", wav},
        {"--journal", journal, "--mpx", wav},
        {"--journal", journal, "--seconds", "1", "--mpx"}};
    for (const auto& args : cases) {
        const test::CapturedRun run = test::RunCapturing(Tool(), args);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_THAT(run.err, HasSubstr("usage: tarvix-rds"));
        EXPECT_FALSE(std::filesystem::exists(wav));
    }
}

// Live, the file stays under its temporary name until the end, then holds the whole air.
TEST_F(MultiplexTool, FollowWritesAWholeFileWhenInterrupted) {
    test::BackgroundProcess follower(Tool(), {"--follow", journal, "--mpx", wav},
                                     folder / "out.txt");
    // 2 seconds of 2-byte samples: 2 * 2 * 228000 = 912000 bytes.
    const std::uintmax_t twoSeconds = 2 * 2 * rds::kMultiplexRate;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::error_code error;
    // On an error file_size returns the largest possible value, which is not below the target;
    // without "|| error" the loop would end before the file even exists.
    while (std::filesystem::file_size(temporary, error) < twoSeconds || error) {
        ASSERT_LT(std::chrono::steady_clock::now(), limit) << "no multiplex in sight";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(std::filesystem::exists(wav));
    ASSERT_EQ(follower.Interrupt(), 0);

    EXPECT_FALSE(std::filesystem::exists(temporary));
    const std::string samples = WavSamples(Read(wav));
    EXPECT_GE(samples.size(), twoSeconds);
    // Once the tail is taken off, the rest must divide into whole groups, so an interrupt may not
    // cut one short.
    EXPECT_EQ((samples.size() - 2 * rds::kTailSamples) % (2 * rds::kSamplesPerGroup), 0u);
    const test::RdsReception reception = test::ReceiveRds(Samples(samples));
    ASSERT_GE(reception.groups.size(), rds::GroupsIn(2) - 1);
    // The first block follows from the journal's CCAC 098 and PREF 004: 98 is 0x62 and 4 is 0x04.
    for (const rds::Group& group : reception.groups) EXPECT_EQ(group.blocks[0], 0x6204);
}

// A live recording that has to stop keeps every whole group it wrote, under its own name, and
// the tool says why it stopped.
TEST_F(MultiplexTool, FollowKeepsTheRecordingWhenItHasToStop) {
    const std::uint64_t oneSecond = 2 * rds::kMultiplexRate;
    struct Case {
        const char* name;
        // In bytes; nullopt sets no limit.
        std::optional<std::uint64_t> fileSizeLimit;
        std::function<void()> stop;
        std::string reason;
    };
    // The limit leaves room for the header, three seconds and 1000 bytes, so the two seconds
    // awaited below are reached before writing fails. That case needs no stop action, as the limit
    // itself ends the recording.
    const std::vector<Case> cases{
        {"a bad journal line", std::nullopt,
         [&] { std::ofstream(journal, std::ios::app) << "SetVolume 3\n"; },
         journal.string() + ":9: not a card call"},
        {"a full disk", 44 + 3 * oneSecond + 1000, [] {},
         "cannot write " + wav.string() + ": File too large"}};
    for (const Case& c : cases) {
        // Truncating drops the bad line that an earlier case appended, and removing the old WAV
        // file makes sure that the one read below comes from this run.
        std::ofstream(journal, std::ios::binary | std::ios::trunc) << kStation;
        std::filesystem::remove(wav);
        test::BackgroundProcess follower(Tool(), {"--follow", journal, "--mpx", wav},
                                         folder / (std::string(c.name) + ".txt"), c.fileSizeLimit);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::error_code error;
        while (std::filesystem::file_size(temporary, error) < 2 * oneSecond || error) {
            ASSERT_LT(std::chrono::steady_clock::now(), limit) << c.name << ": no multiplex";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        c.stop();
        // Waits without interrupting: the tool has to end by itself, with the status of a failure.
        EXPECT_EQ(follower.Wait(), 1) << c.name;
        const std::string errors = follower.Errors();
        EXPECT_THAT(errors, HasSubstr("tarvix-rds: " + c.reason)) << c.name;
        EXPECT_THAT(errors, HasSubstr("; " + wav.string() + " keeps the first ")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(temporary)) << c.name;
        const std::string samples = WavSamples(Read(wav));
        // Two seconds had reached the file, the last group of them perhaps in part; the whole
        // groups stay, and the fading of their last symbols.
        EXPECT_GE(samples.size(), 2 * oneSecond - 2 * rds::kSamplesPerGroup) << c.name;
        EXPECT_EQ((samples.size() - 2 * rds::kTailSamples) % (2 * rds::kSamplesPerGroup), 0u)
            << c.name;
        const test::RdsReception reception = test::ReceiveRds(Samples(samples));
        // Two groups fewer are allowed: the first, lost by the receiver, and the last, which may
        // have been only partly written.
        EXPECT_GE(reception.groups.size(), rds::GroupsIn(2) - 2) << c.name;
        for (const rds::Group& group : reception.groups) EXPECT_EQ(group.blocks[0], 0x6204);
    }
}

}  // namespace
}  // namespace tarvix
