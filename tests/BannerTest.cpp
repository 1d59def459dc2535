// The banner on the real window offscreen: it moves only while some of it can be seen, goes on
// from where it stood when it comes back, and each of its steps repaints the banner alone.
#include <gmock/gmock.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <functional>
#include <set>

#include "app/controls/TVrArrow.h"
#include "app/controls/TVrScrollText.h"
#include "tests/support/PanelFixture.h"

namespace tarvix {
namespace {

using ::testing::ElementsAre;

class Banner : public test::PanelFixture {
protected:
    TVrScrollText& banner() const { return *window->VrScrollText1; }

    void ClickArrow() const { QTest::mouseClick(window->VrArrow1, Qt::LeftButton); }

    // Processes events until the banner has taken `steps` more steps; false when it has not
    // within five seconds.
    bool WaitForSteps(int steps) const {
        const int target = banner().Offset() + steps;
        QElapsedTimer timer;
        timer.start();
        while (banner().Offset() < target && timer.elapsed() < 5000) ProcessEvents(5);
        return banner().Offset() >= target;
    }
};

struct Change {
    const char* what;
    std::function<void(TfoMain&)> make;
    bool seen;  // whether the banner can be seen afterwards
};

TEST_F(Banner, MovesOnlyWhileItCanBeSeenAndGoesOnFromWhereItStood) {
    Start();
    ASSERT_FALSE(banner().Scrolling()) << "the compact view leaves the banner outside the window";
    const std::vector<Change> changes{
        {"expanded view", [](TfoMain& w) { QTest::mouseClick(w.VrArrow1, Qt::LeftButton); }, true},
        {"minimised", [](TfoMain& w) { w.showMinimized(); }, false},
        {"restored", [](TfoMain& w) { w.showNormal(); }, true},
        {"hidden, as in the notification area", [](TfoMain& w) { w.hide(); }, false},
        {"shown again", [](TfoMain& w) { w.show(); }, true},
        {"compact view", [](TfoMain& w) { QTest::mouseClick(w.VrArrow1, Qt::LeftButton); }, false},
        {"expanded again", [](TfoMain& w) { QTest::mouseClick(w.VrArrow1, Qt::LeftButton); }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const int offset = banner().Offset();
        change.make(*window);
        EXPECT_EQ(banner().Scrolling(), change.seen);
        EXPECT_EQ(banner().Offset(), offset) << "it goes on from where it stood";
        if (change.seen) {
            EXPECT_TRUE(WaitForSteps(2));
        } else {
            // Long enough for several steps, had the timer run on.
            ProcessEvents(150);
            EXPECT_EQ(banner().Offset(), offset);
            EXPECT_FALSE(banner().Scrolling());
        }
    }
}

// Records the objects that are sent a paint event while it lives.
class PaintRecorder : public QObject {
public:
    PaintRecorder() { qApp->installEventFilter(this); }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted.insert(watched->objectName().toStdString());
        return QObject::eventFilter(watched, event);
    }
    std::set<std::string> painted;
};

TEST_F(Banner, EachStepRepaintsTheBannerAlone) {
    Start();
    ClickArrow();
    // What the change of view repaints is done once the banner has moved on twice.
    ASSERT_TRUE(WaitForSteps(2));
    ProcessEvents();
    PaintRecorder recorder;
    ASSERT_TRUE(WaitForSteps(3));
    ProcessEvents();
    EXPECT_THAT(recorder.painted, ElementsAre("VrScrollText1"));
}

}  // namespace
}  // namespace tarvix
