// The now-playing file a playout system rewrites at each track, reaching the card through the
// real window: rewritten in place, replaced by rename, deleted and made again, in the encodings
// playout systems write, and never while it is half written.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "app/playout/PlayoutLink.h"
#include "playout/OnAir.h"
#include "tests/support/PanelSteps.h"
#include "tests/support/PlayoutFixture.h"

namespace tarvix {
namespace {

using test::Store;

class PlayoutFile : public test::PlayoutFixture {
protected:
    void SetUp() override {
        StoreLink(0);
        Store("PlayoutFile", nowPlaying.string());
    }

    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Waits until the file's text is on the air, the link's clock moving on meanwhile as time
    // would, so that the file settles.
    bool WaitForFileOnAir(const std::string& value) {
        return WaitUntil([&] {
            clock.Advance(std::chrono::seconds(1));
            const std::vector<std::string> calls = ItemCalls("RT");
            return !calls.empty() && calls.back() == Call("RT", value);
        });
    }

    std::filesystem::path nowPlaying = machine.folder() / "nowplaying.txt";
};

TEST_F(PlayoutFile, EachTrackGoesOnTheAirHoweverTheFileIsReplaced) {
    Write(nowPlaying, "First Artist\nFirst Title\n");
    StartLinked();
    ASSERT_TRUE(WaitForFileOnAir("First Artist - First Title"));

    // Rewritten in place.
    clock.Advance(playout::OnAir::kItemTurn);  // the next track, a turn later
    Write(nowPlaying, "Second Artist\r\nSecond Title\r\n");
    EXPECT_TRUE(WaitForFileOnAir("Second Artist - Second Title"));

    // Written beside and renamed over it, as careful playout systems do.
    const std::filesystem::path beside = machine.folder() / "nowplaying.tmp";
    clock.Advance(playout::OnAir::kItemTurn);  // the next track, a turn later
    Write(beside, "Third");
    std::filesystem::rename(beside, nowPlaying);
    EXPECT_TRUE(WaitForFileOnAir("Third"));

    // Deleted: the last good text stays, and the link says why nothing changes.
    std::filesystem::remove(nowPlaying);
    EXPECT_TRUE(WaitUntil([&] { return Has(LinkStatus(), "cannot be read"); }));
    EXPECT_EQ(window->Playout().StandingValue(playout::Item::RT), "Third");
    EXPECT_THAT(boxes.application, ::testing::IsEmpty());

    // Made again.
    clock.Advance(playout::OnAir::kItemTurn);  // the next track, a turn later
    Write(nowPlaying, "Fourth");
    EXPECT_TRUE(WaitForFileOnAir("Fourth"));
    EXPECT_FALSE(Has(LinkStatus(), "cannot be read"));
}

TEST_F(PlayoutFile, TheFilesEncodingsAndTheTemplate) {
    Store("PlayoutTemplate", "On air: %s");
    Write(nowPlaying,
          "\xEF\xBB\xBF"
          "Caf\xC3\xA9");  // UTF-8 with a byte-order mark
    StartLinked();
    EXPECT_TRUE(WaitForFileOnAir("On air: Caf\\xE9"));
    clock.Advance(playout::OnAir::kItemTurn);  // the next track, a turn later
    Write(nowPlaying, std::string("\xFF\xFE"
                                  "N\0"
                                  "a\0"
                                  "\xEF\0",
                                  8));  // UTF-16 LE: "Naï"
    EXPECT_TRUE(WaitForFileOnAir("On air: Na\\xEF"));
    clock.Advance(playout::OnAir::kItemTurn);  // the next track, a turn later
    Write(nowPlaying, "Se\xF1or");             // not UTF-8: the code page
    EXPECT_TRUE(WaitForFileOnAir("On air: Se\\xF1or"));
}

TEST_F(PlayoutFile, AnEmptyFileClearsPlayoutsRadiotext) {
    Write(nowPlaying, "Song");
    StartLinked();
    ASSERT_TRUE(WaitForFileOnAir("Song"));
    const std::string own = "SetRDS \"RT\" \"" + ItemCalls("RT").front().substr(13);
    clock.Advance(playout::OnAir::kItemTurn);  // the next track, a turn later
    Write(nowPlaying, "");
    EXPECT_TRUE(WaitUntil([&] {
        clock.Advance(std::chrono::seconds(1));
        return !window->Playout().StandingValue(playout::Item::RT);
    }));
    EXPECT_EQ(ItemCalls("RT").back(), ItemCalls("RT").front()) << "the panel's own text";
}

TEST_F(PlayoutFile, AFileWrittenInTwoGoesGoesOnTheAirOnlyWhole) {
    Write(nowPlaying, "Before");
    StartLinked();
    ASSERT_TRUE(WaitForFileOnAir("Before"));
    // The playout system writes the artist, and the title half a second later.
    Write(nowPlaying, "Two Write Artist\n");
    ProcessEvents(500);
    Write(nowPlaying, "Two Write Artist\nTwo Write Title\n");
    EXPECT_TRUE(WaitForFileOnAir("Two Write Artist - Two Write Title"));
    EXPECT_THAT(ItemCalls("RT"),
                ::testing::Not(::testing::Contains(Call("RT", "Two Write Artist"))));
}

TEST_F(PlayoutFile, AFolderInTheFilesPlaceIsAStatus) {
    std::filesystem::create_directory(nowPlaying);
    StartLinked();
    EXPECT_TRUE(WaitUntil([&] { return Has(LinkStatus(), "is a folder"); })) << LinkStatus();
    EXPECT_THAT(boxes.application, ::testing::IsEmpty());
}

TEST_F(PlayoutFile, ATemplateWithMoreThanOnePlaceHolderIsAStatusAndTheDefaultIsUsed) {
    Store("PlayoutTemplate", "%s %s %s");
    Write(nowPlaying, "Only Once");
    StartLinked();
    EXPECT_TRUE(WaitForFileOnAir("Only Once"));
    EXPECT_TRUE(Has(LinkStatus(), "more than one %s")) << LinkStatus();
}

}  // namespace
}  // namespace tarvix
