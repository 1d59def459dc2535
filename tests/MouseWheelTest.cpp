// The mouse wheel over the real window's lists and colour pickers: only the control with the
// focus takes it, so scrolling over the panel never rewrites a setting.
#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>

#include "app/controls/TColorBox.h"
#include "app/controls/TComboBox.h"
#include "app/controls/TVrArrow.h"
#include "app/controls/TVrTrackBar.h"
#include "app/rds/RdsPanel.h"
#include "tests/support/MouseWheel.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PanelSteps.h"

namespace tarvix {
namespace {

using test::Store;
using test::Stored;
using ::testing::IsEmpty;

// Turns a simulated wheel over controls of the started window and compares their entries with what
// reaches the settings store. One test leaves the focus on the track bar and expects the turns to
// pass through to the window; the other focuses each control first and expects a step and a store
// at each notch. Both begin with StartExpanded, since the RDS setting has to be stored before the
// window starts.
class MouseWheel : public test::PanelFixture {
protected:
    TComboBox* RdsList(const char* name) const { return window->Rds().List(name); }

    // Starts the window and opens the expanded view with RDS, where every list and colour
    // picker shows.
    void StartExpanded() {
        Store("Rds", "Yes");
        Start();
        QTest::mouseClick(window->VrArrow1, Qt::LeftButton);
        ASSERT_TRUE(RdsList("ComboBox28")->isVisible());
    }
};

TEST_F(MouseWheel, ListsAndPickersWithoutTheFocusKeepTheirEntryAndStoreNothing) {
    StartExpanded();
    // The precondition of the whole test: the focus is on a control that is not among the cases.
    ASSERT_EQ(QApplication::focusWidget(), window->VrTrackBar1);
    test::WheelTurnsSeen windowTurns(*window);
    const struct {
        QComboBox* control;
        const char* setting;
    } cases[] = {
        {RdsList("ComboBox1"), "PTY"},  {RdsList("ComboBox24"), "ECC"},
        {RdsList("ComboBox7"), "PD00"}, {RdsList("ComboBox28"), "AF1"},
        {window->ColorBox1, "Color"},   {window->ColorBox2, "EndColor"},
    };
    // Runs on over all cases, because the window's counter is never reset: two notches per control
    // make 2, 4, 6 and so on.
    int turns = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        const int before = c.control->currentIndex();
        test::TurnWheel(*c.control, -2);
        turns += 2;
        EXPECT_EQ(c.control->currentIndex(), before);
        EXPECT_EQ(Stored(c.setting), "<absent>");
        EXPECT_EQ(QApplication::focusWidget(), window->VrTrackBar1) << "the wheel gives no focus";
        EXPECT_EQ(windowTurns.count, turns) << "the turns go on to the window";
    }
    EXPECT_THAT(boxes.application, IsEmpty());
}

TEST_F(MouseWheel, FocusedListOrPickerStepsAndStoresEachNotch) {
    StartExpanded();
    const struct {
        QComboBox* control;
        const char* setting;
        // A notch down moves to the next entry and a notch up moves back, so the third value
        // equals the first.
        std::vector<std::string> storedAfterEachNotch;  // down, down, up
    } cases[] = {
        {RdsList("ComboBox1"), "PTY", {"2", "3", "2"}},
        {RdsList("ComboBox28"), "AF1", {"2", "3", "2"}},
        {window->ColorBox1, "Color", {"clLime", "clYellow", "clLime"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        c.control->setFocus();
        std::vector<std::string> stored;
        for (const int notch : {-1, -1, 1}) {
            test::TurnWheel(*c.control, notch);
            // Read after each notch, not once at the end, so a step that is stored late shows up.
            stored.push_back(Stored(c.setting));
        }
        EXPECT_EQ(stored, c.storedAfterEachNotch);
    }
    EXPECT_THAT(boxes.application, IsEmpty());
}

}  // namespace
}  // namespace tarvix
