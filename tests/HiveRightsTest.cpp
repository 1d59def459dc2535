// The window against a hive whose write right changes while it runs: a change is stored
// exactly while the program may write the hive, without a restart.
#include <gmock/gmock.h>

#include <QTest>

#include "app/controls/TVrMatrix.h"
#include "app/controls/TVrMediaButton.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PanelSteps.h"

namespace tarvix {
namespace {

using test::Store;
using test::Stored;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kCreateKeyError =
    "Failed to create key \\Software\\Orvane\\TARVIX ULTRA\\v2.0.";

class HiveRights : public test::PanelFixture {
protected:
    // "Increase by 1MHz".
    void StepUp() { QTest::mouseClick(window->VrMediaButton3, Qt::LeftButton); }
};

TEST_F(HiveRights, HiveReadOnlyAtStartTakesTheFirstChangeOnceItMayBeWritten) {
    // Written by another process, so that this one first opens the hive while it is read-only.
    ASSERT_EQ(test::RunProcess(test::BinaryFolder() / "settings_probe", {"write:Freq=95.000MHz"},
                               machine.folder().path())
                  .output,
              "stored\n");
    {
        test::ReadOnly locked(machine.hive());
        Start();
        // Unreadable without the right to write, the frequency starts from its default, and
        // storing it again ends the start-up sequence.
        EXPECT_THAT(boxes.application, ElementsAre(kCreateKeyError));
        StepUp();
        EXPECT_THAT(boxes.application, ElementsAre(kCreateKeyError, kCreateKeyError));
    }
    boxes.application.clear();
    StepUp();
    EXPECT_THAT(boxes.application, IsEmpty());
    EXPECT_EQ(window->VrMatrix1->Text(), QStringLiteral("102.000MHz"));
    EXPECT_EQ(Stored("Freq"), "102.000MHz");
}

TEST_F(HiveRights, HiveMadeReadOnlyWhileRunningRefusesChangesAndKeepsTheOldValue) {
    Store("Freq", "95.000MHz");
    Start();
    ASSERT_THAT(boxes.application, IsEmpty());
    {
        test::ReadOnly locked(machine.hive());
        StepUp();
        EXPECT_THAT(boxes.application, ElementsAre(kCreateKeyError));
    }
    EXPECT_EQ(Stored("Freq"), "95.000MHz");
    StepUp();
    EXPECT_EQ(Stored("Freq"), "97.000MHz") << "the display had moved on to 96.000MHz";
}

}  // namespace
}  // namespace tarvix
