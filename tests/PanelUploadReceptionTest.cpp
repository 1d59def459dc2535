// A round trip through the project's own decoder: the real panel's "Update RDS", as the virtual
// card's journal recorded it, goes through the card's encoder onto the air as bits, and a
// receiver finds the groups and reads back what the operator set.
#include <gmock/gmock.h>

#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "app/controls/TButton.h"
#include "app/rds/RdsPanel.h"
#include "rds/AirTime.h"
#include "rds/CardState.h"
#include "rds/Charset.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PanelSteps.h"
#include "tests/support/RdsAirBits.h"

namespace tarvix {
namespace {

using test::Store;

// A German station as the operator left it: one programme-service name ("Möbel", Latin-1) on
// air, the other slots blank and given no time.
void StoreGermanStation() {
    Store("Freq", "98.000MHz");
    Store("PowerOn", "Yes");
    Store("Power", "4");
    Store("Rds", "Yes");
    Store("PS00",
          "M\xF6"
          "bel");
    Store("PD00", "2");
    for (int slot = 1; slot <= 16; ++slot) {
        const std::string number = (slot < 10 ? "0" : "") + std::to_string(slot);
        Store("PS" + number, "        ");
        Store("PD" + number, "0");
    }
    Store("RT",
          "M\xF6"
          "beltr\xE4"
          "gerf\xFC\xDF"
          "e f\xFC"
          "r 5 $");
    Store("PTY", "10");  // Pop music
    Store("TP", "1");
    Store("TA", "0");
    Store("MS", "1");
    Store("PIC", "12");  // country code D
    Store("PIA", "3");   // S
    Store("ECC", "0");
    Store("PIP", "66");
    Store("DID0", "1");
    Store("DID2", "0");
    Store("AF1", "124");  // 100.0 MHz
}

using PanelUploadReception = test::PanelFixture;

TEST_F(PanelUploadReception, TheUploadComesBackThroughTheAir) {
    StoreGermanStation();
    Start();
    QTest::mouseClick(window->Rds().Button1, Qt::LeftButton);
    rds::CardState card = test::CardFromJournal(machine.Journal());
    ASSERT_TRUE(card.RdsOnAir());
    const std::vector<bool> bits = test::AirBits(card, 12);
    // Tuned in at an odd moment: the receiver finds the group boundaries by itself.
    std::size_t groups = 0;
    const rds::ReceiverView view = test::ReceiveBits(bits, 37, &groups);
    EXPECT_EQ(groups, rds::GroupsIn(12) - 1);
    EXPECT_EQ(view.pi, 0xD342);
    EXPECT_EQ(rds::ToLatin1(view.ps),
              "M\xF6"
              "bel   ");
    EXPECT_EQ(rds::ToUtf8(view.radiotext), "Möbelträgerfüße für 5 $");
    EXPECT_EQ(view.programmeType, 10);
    EXPECT_TRUE(view.trafficProgramme);
    EXPECT_FALSE(view.trafficAnnouncement);
    EXPECT_TRUE(view.music);
    EXPECT_EQ(view.decoderId, (std::array<bool, 4>{true, true, false, true}));
    EXPECT_EQ(view.afs, std::vector<std::uint8_t>{125});
    EXPECT_EQ(view.extendedCountry, 0xE0);
}

}  // namespace
}  // namespace tarvix
