// The window against a hive that another program keeps locked: a setting that could not be
// read is never taken for one that is not stored, so nothing is restored from a default and
// nothing unread is written back.
#include <gmock/gmock.h>

#include "tests/support/HiveLock.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PanelSteps.h"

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

}  // namespace
}  // namespace tarvix
