// The window against a hive that another program keeps locked: a setting that could not be
// read is never taken for one that is not stored, so nothing is restored from a default and
// nothing unread is written back; the playout link on the air stays as it was.
#include <gmock/gmock.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QTest>

#include "app/controls/TVrMatrix.h"
#include "app/controls/TVrMediaButton.h"
#include "app/playout/PlayoutLink.h"
#include "tests/support/HiveLock.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PanelSteps.h"
#include "tests/support/PlayoutFixture.h"

namespace tarvix {
namespace {

using test::Store;
using ::testing::ElementsAre;

class BusyHive : public test::PanelFixture {};

TEST_F(BusyHive, StartUpThatCannotReadEndsItsSequenceAndLeavesTheStoredStateAlone) {
    Store("Power", "7");
    Store("PowerOn", "No");
    Store("Stereo", "Yes");
    Store("Rds", "Yes");
    const std::string stored = machine.StoredState();
    machine.ClearJournal();
    {
        test::HiveLock lock(machine.hive());
        Start();
    }
    EXPECT_THAT(boxes.application, ElementsAre("Failed to get data for 'Freq'"));
    EXPECT_THAT(machine.Journal(), ElementsAre("IsTarvix2007"))
        << "nothing restored from a default";
    EXPECT_EQ(machine.StoredState(), stored);
}

// While the window runs, a change that cannot be stored waits once for the lock, under the
// wait cursor, and then says so; the stored value stays.
TEST_F(BusyHive, ChangeThatCannotBeStoredIsReportedAndTheStoredValueStays) {
    Store("Freq", "95.000MHz");
    Start();
    ASSERT_THAT(boxes.application, ::testing::IsEmpty());
    {
        test::HiveLock lock(machine.hive());
        QTest::mouseClick(window->VrMediaButton2, Qt::LeftButton);  // "Increase by 50kHz"
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor is gone";
    }
    EXPECT_THAT(boxes.application,
                ElementsAre("Failed to create key \\Software\\Orvane\\TARVIX ULTRA\\v2.0."));
    EXPECT_EQ(window->VrMatrix1->Text(), QStringLiteral("95.050MHz"));
    EXPECT_EQ(test::Stored("Freq"), "95.000MHz");
}

// The link's settings read again while another program keeps the hive locked: the link on
// the air stays as it was, the failure is a status, and no box opens.
class BusyHivePlayout : public test::PlayoutFixture {};

TEST_F(BusyHivePlayout, ASettingsReadThatFailsLeavesTheLinkAsItWas) {
    const int port = test::FreeLoopbackPort();
    StoreLink(port);
    StartLinked();
    {
        test::HiveLock lock(machine.hive());
        window->Playout().ApplySettings();
    }
    EXPECT_TRUE(boxes.application.empty());
    EXPECT_TRUE(window->Playout().Settings().link);
    const std::string status = LinkStatus();
    EXPECT_TRUE(Has(status, "reading the link's settings")) << status;
    EXPECT_TRUE(Has(status, "Failed to get data for 'PlayoutLink'")) << status;
    EXPECT_EQ(TcpExchange(port, "TA=1\r\n", 4), QByteArray("OK\r\n"));
}

}  // namespace
}  // namespace tarvix
