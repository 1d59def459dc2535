// Each control class on its own, outside the window: the behaviour the panel's handlers rely
// on, driven with the toolkit's own mouse and key events.
#include <gmock/gmock.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "app/controls/Palette.h"
#include "app/controls/TButton.h"
#include "app/controls/TColorBox.h"
#include "app/controls/TComboBox.h"
#include "app/controls/TVrArrow.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrGradient.h"
#include "app/controls/TVrMatrix.h"
#include "app/controls/TVrMediaButton.h"
#include "app/controls/TVrScrollText.h"
#include "app/controls/TVrStrEdit.h"
#include "app/controls/TVrTrackBar.h"
#include "tests/support/ListPicking.h"
#include "tests/support/MouseWheel.h"

namespace tarvix {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Runs the event loop for at least the given time. The loop body comes before the check, so 0
// still handles what is pending once; the focus checks depend on that.
void ProcessEvents(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < milliseconds);
}

// A shown, active top-level window holding the control under test and a line edit that
// has the keyboard focus, so that a control taking the focus would be noticed.
class Host {
public:
    // The line edit sits in the lower right corner, clear of the place at the upper left where
    // Add() puts the control under test.
    Host() : window_(std::make_unique<QWidget>()) {
        window_->resize(500, 300);
        focusHolder = new QLineEdit(window_.get());
        focusHolder->setGeometry(400, 250, 90, 20);
    }
    // Builds a control with the given arguments followed by the window as its last one, so a
    // control class must take its parent last. The window owns the control, and the returned
    // pointer is good only as long as the Host lives. Each control lands at (10, 10), so a second
    // one has to be moved if the two must not overlap.
    template <typename Control, typename... Args>
    Control* Add(int width, int height, Args&&... args) {
        auto* control = new Control(std::forward<Args>(args)..., window_.get());
        control->setGeometry(10, 10, width, height);
        return control;
    }
    QWidget* Window() const { return window_.get(); }
    // Shows and activates the window, with the focus on the line edit.
    void Show() {
        window_->show();
        window_->activateWindow();
        // Activation is up to the window system and may come later than the call.
        // QApplication::focusWidget() reports nothing while the window is inactive, so the focus
        // is set and checked only after this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        focusHolder->setFocus();
        ProcessEvents(0);
        EXPECT_EQ(QApplication::focusWidget(), focusHolder);
    }

    // Owned by the window, like the controls that Add() creates.
    QLineEdit* focusHolder;

private:
    std::unique_ptr<QWidget> window_;
};

// Records each OnChange or OnClick of a control with the control's state at that moment.
template <typename State>
class Events {
public:
    // Builds the handler to assign to OnChange or OnClick. It captures this object by address, so
    // the Events must outlive the control. The read function runs inside the event, so a control
    // that raised its event before updating its state would be caught with the old value.
    template <typename Read>
    TNotifyEvent Recorder(QObject* expectedSender, Read read) {
        return [this, expectedSender, read](QObject* sender) {
            EXPECT_EQ(sender, expectedSender);
            seen.push_back(read());
        };
    }
    std::vector<State> seen;
};

// Sends one mouse event straight to the widget and returns after it has been handled. The held
// buttons are those down after the event: the left one for a press or a drag, none for a release.
// A move names no causing button, since none changed.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Compares channel by channel; the default tolerance of 1 absorbs the rounding of a drawn or
// halved value.
bool NearColour(const QColor& actual, int red, int green, int blue, int tolerance = 1) {
    return std::abs(actual.red() - red) <= tolerance &&
           std::abs(actual.green() - green) <= tolerance &&
           std::abs(actual.blue() - blue) <= tolerance;
}

// ---------------------------------------------------------------------------------------
// LED switch

// The LED sits at the left end of the switch, vertically centred.
QPoint LedCentre(const TVrCheckLed& led) {
    // A switch 25 pixels high gives (12, 12).
    return {12, led.height() / 2};
}

TEST(CheckLed, ClickOnTheLedTogglesAndRaisesOneChange) {
    Events<bool> events;
    Host host;
    auto* led = host.Add<TVrCheckLed>(73, 25, QStringLiteral("Power"));
    led->OnChange = events.Recorder(led, [led] { return led->Checked(); });
    host.Show();
    EXPECT_FALSE(led->Checked()) << "a switch starts off";

    // Without a position QTest would click the middle of the widget, x 36 of 73, instead of the
    // LED.
    QTest::mouseClick(led, Qt::LeftButton, Qt::NoModifier, LedCentre(*led));
    EXPECT_TRUE(led->Checked());
    EXPECT_THAT(events.seen, ElementsAre(true));

    QTest::mouseClick(led, Qt::LeftButton, Qt::NoModifier, LedCentre(*led));
    EXPECT_FALSE(led->Checked());
    EXPECT_THAT(events.seen, ElementsAre(true, false));
}

TEST(CheckLed, SettingFromCodeRaisesTheChangeOnlyOnARealChange) {
    TVrCheckLed led(QStringLiteral("RDS"), nullptr);
    Events<bool> events;
    led.OnChange = events.Recorder(&led, [&led] { return led.Checked(); });
    // A new switch is already off, so this first call changes nothing and must stay silent.
    led.SetChecked(false);
    EXPECT_THAT(events.seen, IsEmpty());
    led.SetChecked(true);
    led.SetChecked(true);
    EXPECT_THAT(events.seen, ElementsAre(true));
    led.SetChecked(false);
    EXPECT_THAT(events.seen, ElementsAre(true, false));
}

TEST(CheckLed, ClickingItLeavesTheFocusWhereItWas) {
    Host host;
    auto* led = host.Add<TVrCheckLed>(65, 25, QStringLiteral("Stereo"));
    host.Show();
    QTest::mouseClick(led, Qt::LeftButton, Qt::NoModifier, LedCentre(*led));
    EXPECT_TRUE(led->Checked());
    EXPECT_EQ(QApplication::focusWidget(), host.focusHolder);
    // The click alone would not show whether the Tab key or the wheel could still give it the
    // focus; the policy rules out both.
    EXPECT_EQ(led->focusPolicy(), Qt::NoFocus);
}

TEST(CheckLed, LedShowsGreenWhenOffAndLimeWhenOn) {
    TVrCheckLed led(QStringLiteral("RDS"), nullptr);
    led.resize(57, 25);
    // Below and right of the LED's centre the shine has faded to the LED's own colour.
    const QPoint probe = LedCentre(led) + QPoint(2, 2);
    // grab() renders the widget without a window on screen, so this test needs no Host.
    const QColor off = led.grab().toImage().pixelColor(probe);
    led.SetChecked(true);
    const QColor on = led.grab().toImage().pixelColor(probe);
    EXPECT_LT(off.red(), 60);
    EXPECT_LT(off.blue(), 60);
    EXPECT_GT(off.green(), 100);
    // The gap between this limit of 190 and the 220 required below keeps the two states clearly
    // apart, even if the shine shifts the shade a little.
    EXPECT_LT(off.green(), 190) << "off shows the dark green";
    EXPECT_GT(on.green(), 220) << "on shows lime";
    EXPECT_LT(on.blue(), on.green() / 2);
}

// ---------------------------------------------------------------------------------------
// Arrow button

// How many pixels of a column of the arrow are not the blue ground.
int GlyphPixelsInColumn(const QImage& image, int x) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QColor pixel = image.pixelColor(x, y);
        // The ground is pure blue, so a blue channel below half marks a pixel mostly covered by
        // the glyph. The lower limit on green leaves out dark pixels that belong to neither.
        if (pixel.blue() < 128 && pixel.green() > 96) ++count;
    }
    return count;
}

TEST(Arrow, GlyphPointsTheWayItsDirectionSays) {
    TVrArrow arrow(nullptr);
    arrow.resize(33, 25);
    EXPECT_EQ(arrow.GetDirection(), TVrArrow::Direction::Right) << "it points right when created";
    const int centre = arrow.width() / 2;
    // A triangle is tall at its base and narrow at its tip.
    const QImage right = arrow.grab().toImage();
    // Width 33 puts the centre at column 16, so columns 12 and 20 are compared. The base must be
    // more than 4 pixels taller than the tip, a margin that blended edge pixels cannot bridge by
    // chance.
    EXPECT_GT(GlyphPixelsInColumn(right, centre - 4), GlyphPixelsInColumn(right, centre + 4) + 4);
    arrow.SetDirection(TVrArrow::Direction::Left);
    const QImage left = arrow.grab().toImage();
    EXPECT_GT(GlyphPixelsInColumn(left, centre + 4), GlyphPixelsInColumn(left, centre - 4) + 4);
    EXPECT_TRUE(NearColour(left.pixelColor(1, 1), 0, 0, 255)) << "blue ground";
}

TEST(Arrow, ClickRaisesOneClickAndTakesNoFocus) {
    // Declared before the Host, so the counter outlives the control whose handler refers to it.
    int clicks = 0;
    Host host;
    auto* arrow = host.Add<TVrArrow>(33, 25);
    arrow->OnClick = [&clicks, arrow](QObject* sender) {
        EXPECT_EQ(sender, arrow);
        ++clicks;
    };
    host.Show();
    QTest::mouseClick(arrow, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(arrow->GetDirection(), TVrArrow::Direction::Right)
        << "the form's handler turns the arrow, not the click";
    EXPECT_EQ(QApplication::focusWidget(), host.focusHolder);
}

// ---------------------------------------------------------------------------------------
// Media button

TEST(MediaButton, EachClickRaisesOneEventAndTheFocusStaysWhereItWas) {
    int clicks = 0;
    Host host;
    auto* button = host.Add<TVrMediaButton>(33, 25, TVrMediaButton::Glyph::Next);
    button->OnClick = [&clicks, button](QObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    host.Show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(QApplication::focusWidget(), host.focusHolder);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
}

TEST(MediaButton, HoldingItDownDoesNotRepeat) {
    int clicks = 0;
    Host host;
    auto* button = host.Add<TVrMediaButton>(33, 25, TVrMediaButton::Glyph::Prev);
    button->OnClick = [&clicks](QObject*) { ++clicks; };
    host.Show();
    QTest::mousePress(button, Qt::LeftButton);
    // Longer than the 300 ms after which a Qt button with auto-repeat switched on starts repeating
    // by default, so a repeating button would have raised clicks by now.
    ProcessEvents(700);
    EXPECT_EQ(clicks, 0) << "the click comes with the release";
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------------------------------
// Track bar

class TrackBar : public ::testing::Test {
protected:
    // Runs before each test of the fixture. Show() gives the focus to the line edit, so the bar
    // has to ask for it afterwards. The last two arguments of Add() are the range, 0 to 15.
    TrackBar() {
        bar = host.Add<TVrTrackBar>(25, 57, 0, 15);
        bar->OnChange = events.Recorder(bar, [this] { return bar->Position(); });
        host.Show();
        bar->setFocus();
    }
    // Presses and releases the key on the bar itself; a position change is recorded by the time
    // this returns.
    void Key(Qt::Key key) { QTest::keyClick(bar, key); }

    Events<int> events;  // outlives the controls, which may still report while destroyed
    Host host;
    TVrTrackBar* bar;
};

TEST_F(TrackBar, StartsAtItsMinimumAndTakesTheFocus) {
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(bar->Minimum(), 0);
    EXPECT_EQ(bar->Maximum(), 15);
    EXPECT_EQ(QApplication::focusWidget(), bar);
    EXPECT_TRUE(bar->focusPolicy() & Qt::TabFocus);
}

TEST_F(TrackBar, UpAndDownMoveByThreeHomeToTheTopEndToTheBottom) {
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    Key(Qt::Key_Home);
    Key(Qt::Key_End);
    // From 0: up to 3, up to 6, down to 3, then Home jumps to the maximum 15 and End to the
    // minimum 0. Vertical sense counts here, so Home is the top and the larger value.
    EXPECT_THAT(events.seen, ElementsAre(3, 6, 3, 15, 0));
}

TEST_F(TrackBar, KeysStopAtTheEndsAndRaiseNothingThere) {
    bar->SetPosition(14);
    // Setting the position raised an event of its own, which must not be counted with those of the
    // keys.
    events.seen.clear();
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(Qt::Key_Home);
    EXPECT_EQ(bar->Position(), 15);
    // The first Up asks for 14 + 3 = 17 and is cut to 15, a real change. The second Up and Home
    // then find the bar at 15 already and raise nothing.
    EXPECT_THAT(events.seen, ElementsAre(15));
    bar->SetPosition(1);
    events.seen.clear();
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_End);
    EXPECT_EQ(bar->Position(), 0);
    // The mirror case: 1 - 3 = -2 is cut to 0, and the two keys after it change nothing.
    EXPECT_THAT(events.seen, ElementsAre(0));
}

TEST_F(TrackBar, SettingFromCodeClampsAndRaisesOnlyOnARealChange) {
    struct Case {
        int requested;
        int expected;
    };
    // The order matters, as each case starts from the position the previous one left. The second 7
    // repeats the first, 16 follows 99 when the bar is already at 15, and 0 follows -4 when it is
    // already at 0, so these three expect silence.
    for (const Case c : {Case{7, 7}, Case{7, 7}, Case{99, 15}, Case{16, 15}, Case{-4, 0},
                         Case{0, 0}, Case{15, 15}}) {
        const int before = bar->Position();
        events.seen.clear();
        bar->SetPosition(c.requested);
        EXPECT_EQ(bar->Position(), c.expected) << "requested " << c.requested;
        // What counts is the clamped result, not the request: 16 at position 15 differs from the
        // position but changes nothing.
        if (c.expected == before) {
            EXPECT_THAT(events.seen, IsEmpty()) << "requested " << c.requested;
        } else {
            EXPECT_THAT(events.seen, ElementsAre(c.expected)) << "requested " << c.requested;
        }
    }
}

TEST_F(TrackBar, DraggingTheThumbUpAndDownFollowsTheMouse) {
    const int x = bar->width() / 2;
    // The thumb sits at the bottom at position 0; the top of the gutter is the maximum.
    SendMouse(bar, QEvent::MouseButtonPress, {x, bar->height() - 9}, Qt::LeftButton);
    // Pressing on the thumb only takes hold of it and must not move it.
    EXPECT_EQ(bar->Position(), 0);
    int last = 0;
    // The bar is 57 high, so y runs from 48 to 0 in steps of 4, 13 moves in all.
    for (int y = bar->height() - 9; y >= 0; y -= 4) {
        SendMouse(bar, QEvent::MouseMove, {x, y}, Qt::LeftButton);
        // Equality is allowed, since a step of 4 pixels need not reach the next position.
        EXPECT_GE(bar->Position(), last) << "moving up never lowers the position, y " << y;
        last = bar->Position();
    }
    EXPECT_EQ(bar->Position(), 15) << "dragged past the top";
    // The point lies 20 pixels below the widget. A drag goes on outside the bar, and the position
    // is clamped there instead of being left where it was.
    SendMouse(bar, QEvent::MouseMove, {x, bar->height() + 20}, Qt::LeftButton);
    EXPECT_EQ(bar->Position(), 0) << "dragged past the bottom";
    SendMouse(bar, QEvent::MouseButtonRelease, {x, bar->height() + 20}, Qt::NoButton);

    // Every change raised one event with the new position, and no event repeated one.
    ASSERT_GE(events.seen.size(), 5u) << "a drag over the whole gutter passes many positions";
    EXPECT_EQ(events.seen.back(), 0);
    // Only neighbours are compared, because the way back down rightly passes positions already
    // seen on the way up.
    for (std::size_t i = 1; i < events.seen.size(); ++i) {
        EXPECT_NE(events.seen[i], events.seen[i - 1]) << "event " << i << " changed nothing";
    }

    // Without the button held, moving does nothing.
    events.seen.clear();
    // y 0 would mean the maximum if the bar still thought it was being dragged, so a release that
    // was missed shows up here as position 15.
    SendMouse(bar, QEvent::MouseMove, {x, 0}, Qt::NoButton);
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_THAT(events.seen, IsEmpty());
}

// ---------------------------------------------------------------------------------------
// Text edit

class StrEdit : public ::testing::Test {
protected:
    // The last argument of Add() is the limit of 8 characters for typing. Show() moves the focus
    // to the line edit of the Host, so the edit takes it afterwards, and end(false) puts the
    // cursor behind the text with nothing selected, so that typing appends.
    StrEdit() {
        edit = host.Add<TVrStrEdit>(89, 16, 8);
        edit->OnChange = events.Recorder(edit, [this] { return edit->Text().toStdString(); });
        host.Show();
        edit->setFocus();
        edit->end(false);
    }
    // Types each character as a key with that text; unlike QTest::keyClicks this also
    // works for characters outside ASCII.
    void Type(const QString& text) {
        // Goes through the text one UTF-16 unit at a time, so a character outside the basic plane
        // would arrive as two halves. The key code stays 0 and only the event's text carries the
        // character.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &release);
        }
    }

    Events<std::string> events;  // outlives the controls
    Host host;
    TVrStrEdit* edit;
};

TEST_F(StrEdit, TypingRaisesAChangeForEachCharacterAndStopsAtTheLimit) {
    EXPECT_EQ(edit->MaxLength(), 8);
    Type(QStringLiteral("ROCK"));
    EXPECT_THAT(events.seen, ElementsAre("R", "RO", "ROC", "ROCK"));
    Type(QStringLiteral(" FM 99"));
    // ROCK leaves room for four more, so of the six characters typed the space, F, M and the
    // second space fit and both nines are refused. The trailing space is kept.
    EXPECT_EQ(edit->Text(), QStringLiteral("ROCK FM "));
    EXPECT_EQ(events.seen.size(), 8u) << "refused characters raise nothing";
}

TEST_F(StrEdit, RefusesCharactersWithoutAnEightBitForm) {
    // Neither Latin-1 nor Windows-1252 (the ANSI code page of the Windows tests) holds the
    // two refused characters.
    Type(QString::fromUtf8("A\u0100B\u00E9\u4E2D"));
    // A refused character is dropped without ending the input: B still arrives after U+0100. Five
    // keys thus give three characters and three events.
    EXPECT_EQ(edit->Text(), QString::fromUtf8("AB\u00E9"));
    EXPECT_THAT(events.seen, ElementsAre("A", "AB", "AB\u00E9"));
}

TEST_F(StrEdit, LongerTextFromCodeStaysWholeCannotGrowAndCanBeShortened) {
    // 24 characters, three times the typing limit. A plain QLineEdit with a maximum length of 8
    // would cut the text when it is set; here the limit holds for typing alone.
    const QString stored = QStringLiteral("A NAME LONGER THAN EIGHT");
    const std::string storedText = stored.toStdString();
    edit->SetText(stored);
    EXPECT_EQ(edit->Text(), stored);
    EXPECT_THAT(events.seen, ElementsAre(storedText));
    edit->end(false);
    Type(QStringLiteral("X"));
    EXPECT_EQ(edit->Text(), stored) << "a typed character may not lengthen it";
    // This leaves 23 characters, still over the limit, yet the edit must accept it because the
    // text gets shorter.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), stored.chopped(1));
    // Only the setting and the Backspace are listed, so the refused X raised nothing.
    EXPECT_THAT(events.seen, ElementsAre(storedText, storedText.substr(0, storedText.size() - 1)));
}

TEST_F(StrEdit, SettingFromCodeRaisesTheChangeOnlyOnARealChange) {
    edit->SetText(QStringLiteral("PC RADIO"));
    edit->SetText(QStringLiteral("PC RADIO"));
    edit->SetText(QStringLiteral("JAZZ"));
    edit->SetText(QString());
    // The repeated PC RADIO is missing from the list, while clearing the text with a null string
    // counts as a change and reads back as empty.
    EXPECT_THAT(events.seen, ElementsAre("PC RADIO", "JAZZ", ""));
}

// ---------------------------------------------------------------------------------------
// Drop-down list

class ComboBox : public ::testing::Test {
protected:
    // Adds a list with the entries "0", "1" and "15". The handler is attached before the entries
    // go in, so a change raised by the filling would be recorded too.
    TComboBox* Make(bool editable) {
        auto* list = host.Add<TComboBox>(65, 21, editable);
        list->OnChange = events.Recorder(list, [list] { return list->ItemIndex(); });
        list->AddItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("15")});
        return list;
    }
    Events<int> events;  // outlives the controls
    Host host;
};

TEST_F(ComboBox, FilledListSelectsNothing) {
    TComboBox* list = Make(true);
    EXPECT_EQ(list->count(), 3);
    // A plain QComboBox selects its first entry when it is filled, so this has to be prevented by
    // the control.
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_THAT(events.seen, IsEmpty());
}

TEST_F(ComboBox, SelectingFromCodeRaisesNothingAndOutsideTheListSelectsNothing) {
    TComboBox* list = Make(true);
    struct Case {
        int requested;
        int expected;
    };
    // Valid indexes are 0 to 2, so 3 is the first one past the end. It follows a valid 2 and -1
    // follows a valid 0, so both must really clear a selection instead of merely finding none.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, -1}, Case{0, 0}, Case{-1, -1},
                         Case{-7, -1}, Case{100, -1}}) {
        list->SetItemIndex(c.requested);
        EXPECT_EQ(list->ItemIndex(), c.expected) << "requested " << c.requested;
        if (c.expected < 0) {
            EXPECT_EQ(list->currentText(), QString()) << "requested " << c.requested;
        }
    }
    // Checked once after all the cases, since not one of them may raise a change, not even those
    // that do select another entry.
    EXPECT_THAT(events.seen, IsEmpty());
}

TEST_F(ComboBox, TypingLeavesNoEntrySelectedKeepsTheTextAndRaisesAChange) {
    TComboBox* list = Make(true);
    host.Show();
    list->SetItemIndex(1);
    list->setFocus();
    // The cursor goes behind the "1" of the selected entry, so the 5 appends to it.
    list->lineEdit()->end(false);
    QTest::keyClicks(list->lineEdit(), QStringLiteral("5"));
    // The text now equals entry 2, but typing deselects whatever it spells. The single event
    // already sees -1.
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->currentText(), QStringLiteral("15")) << "the typed text stays visible";
    EXPECT_EQ(list->lineEdit()->text(), QStringLiteral("15"));
    EXPECT_THAT(events.seen, ElementsAre(-1));
}

TEST_F(ComboBox, TypedTextThatNamesAnEntryStillSelectsNothing) {
    // Neither Return nor leaving the list turns typed text into a selection.
    for (const bool pressReturn : {true, false}) {
        // Both rounds share one recorder, so the events of the first must not count in the second.
        events.seen.clear();
        TComboBox* list = Make(true);
        host.Show();
        list->setFocus();
        QTest::keyClicks(list->lineEdit(), QStringLiteral("15"));
        if (pressReturn) QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        // Losing the focus is the second moment at which a combo box could match the text to an
        // entry, so it is tested with and without Return before it.
        host.focusHolder->setFocus();
        ProcessEvents(0);
        EXPECT_EQ(list->ItemIndex(), -1) << "Return " << pressReturn;
        EXPECT_EQ(list->currentText(), QStringLiteral("15")) << "Return " << pressReturn;
        // One event for the "1" and one for the "15"; neither Return nor the loss of the focus
        // adds a third.
        EXPECT_THAT(events.seen, ElementsAre(-1, -1)) << "Return " << pressReturn;
    }
}

TEST_F(ComboBox, PickingAnEntryRaisesAChange) {
    for (const bool editable : {false, true}) {
        events.seen.clear();
        TComboBox* list = Make(editable);
        host.Show();
        // Unlike SetItemIndex() from code, a choice made in the list counts as the user's and
        // raises the change.
        test::PickEntry(*list, 2);
        EXPECT_EQ(list->ItemIndex(), 2) << "editable " << editable;
        EXPECT_EQ(list->currentText(), QStringLiteral("15"));
        EXPECT_THAT(events.seen, ElementsAre(2)) << "editable " << editable;
    }
}

// ---------------------------------------------------------------------------------------
// Colour picker

std::vector<std::string> EntryTexts(const QComboBox& box) {
    std::vector<std::string> texts;
    for (int i = 0; i < box.count(); ++i) texts.push_back(box.itemText(i).toStdString());
    return texts;
}

TEST(ColorBox, ListsTheSixteenColoursInPickerOrder) {
    TColorBox box(nullptr);
    EXPECT_THAT(EntryTexts(box),
                ElementsAreArray({"clBlack", "clMaroon", "clGreen", "clOlive", "clNavy", "clPurple",
                                  "clTeal", "clGray", "clSilver", "clRed", "clLime", "clYellow",
                                  "clBlue", "clFuchsia", "clAqua", "clWhite"}));
}

TEST(ColorBox, SelectingFromCodeShowsTheEntryOrNoneAndRaisesNothing) {
    TColorBox box(nullptr);
    int changes = 0;
    box.OnChange = [&changes](QObject*) { ++changes; };
    struct Case {
        TColor colour;
        const char* shown;  // empty: no entry selected
    };
    // Only an exact match selects an entry: 0x0000FE is one step away from clRed and still shows
    // none. The cases without an entry each follow one that has it, so the old selection must be
    // cleared.
    for (const Case c : {Case{0x0000FF, "clRed"}, Case{0x000000, "clBlack"}, Case{0x123456, ""},
                         Case{0xFF0000, "clBlue"}, Case{0xC0C0C0, "clSilver"}, Case{0x0000FE, ""},
                         Case{0xFFFFFF, "clWhite"}}) {
        box.SetSelected(c.colour);
        EXPECT_EQ(box.currentText(), QString::fromLatin1(c.shown)) << std::hex << c.colour;
        if (*c.shown) {
            EXPECT_EQ(box.Selected(), c.colour) << std::hex << c.colour;
        } else {
            // No selection is reported as an empty optional, because 0 would be read as the real
            // colour clBlack.
            EXPECT_EQ(box.Selected(), std::nullopt) << std::hex << c.colour;
            EXPECT_EQ(box.currentIndex(), -1);
        }
    }
    EXPECT_EQ(changes, 0);
}

TEST(ColorBox, PickingAColourRaisesAChangeWithThatColourSelected) {
    std::vector<std::optional<TColor>> seen;
    Host host;
    auto* box = host.Add<TColorBox>(30, 16);
    box->OnChange = [&seen, box](QObject* sender) {
        EXPECT_EQ(sender, box);
        seen.push_back(box->Selected());
    };
    box->SetSelected(clRed);
    host.Show();
    test::PickEntry(*box, 10);
    EXPECT_EQ(box->currentText(), QStringLiteral("clLime"));
    // Entry 10 is clLime in picker order, counted from 0. There is one event only, although the
    // handler was already attached when clRed was set from code.
    EXPECT_THAT(seen, ElementsAre(std::optional<TColor>(clLime)));
}

TEST(ColorBox, TypingOpensTheList) {
    Host host;
    auto* box = host.Add<TColorBox>(30, 16);
    host.Show();
    box->setFocus();
    // The box takes the focus when code asks for it; if it did not, the key below would prove
    // nothing.
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_FALSE(box->view()->isVisible());
    QTest::keyClick(box, Qt::Key_B);
    EXPECT_TRUE(box->view()->isVisible());
    // Closes the list again so that no open popup is left when the Host goes away.
    box->hidePopup();
}

TEST(ColorBox, TabNeverFocusesIt) {
    Host host;
    auto* before = host.Add<QLineEdit>(60, 20);
    auto* box = host.Add<TColorBox>(30, 16);
    box->move(80, 10);
    // Places the box between the two line edits in the tab order, so that Tab in either direction
    // would stop at it if it accepted the focus that way.
    QWidget::setTabOrder(before, box);
    QWidget::setTabOrder(box, host.focusHolder);
    host.Show();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), host.focusHolder);
    QTest::keyClick(host.focusHolder, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
}

// ---------------------------------------------------------------------------------------
// Mouse wheel over a list or a colour picker

TEST(Wheel, StepsOnlyWithTheFocusOneChangePerNotchAndOtherwiseGoesOnToTheParent) {
    using Add = std::function<QComboBox*(Host&, Events<int>&)>;
    // Returns a function that builds the list later, because each kind gets its own Host and
    // recorder inside the loop below. The flag is captured by value, as the outer call has ended
    // by then.
    const auto addList = [](bool editable) -> Add {
        return [editable](Host& host, Events<int>& events) {
            auto* list = host.Add<TComboBox>(65, 21, editable);
            list->AddItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                            QStringLiteral("3"), QStringLiteral("4")});
            list->OnChange = events.Recorder(list, [list] { return list->ItemIndex(); });
            return list;
        };
    };
    const struct {
        const char* label;
        Add add;
    } kinds[] = {
        {"selection-only list", addList(false)},
        {"editable list", addList(true)},
        {"colour picker",
         [](Host& host, Events<int>& events) {
             auto* picker = host.Add<TColorBox>(30, 16);
             picker->OnChange =
                 events.Recorder(picker, [picker] { return picker->currentIndex(); });
             return picker;
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.label);
        Events<int> events;  // outlives the control
        Host host;
        QComboBox* control = kind.add(host, events);
        // Starting at entry 1 leaves room for two notches down and one up without meeting an end
        // of the list. The handler is already attached, and the check for no events below also
        // covers this call.
        control->setCurrentIndex(1);
        test::WheelTurnsSeen parentTurns(*host.Window());
        host.Show();

        // Negative turns go down the list. The line edit has the focus at this point, so the
        // control must ignore both notches.
        test::TurnWheel(*control, -2);
        EXPECT_EQ(control->currentIndex(), 1);
        EXPECT_THAT(events.seen, IsEmpty());
        EXPECT_EQ(parentTurns.count, 2) << "the turns the control ignored reach its parent";
        EXPECT_EQ(QApplication::focusWidget(), host.focusHolder) << "the wheel gives no focus";

        control->setFocus();
        // With the focus, two notches move from 1 by way of 2 to 3, and one notch back gives 2.
        // Each notch raises its own change, hence 2, 3, 2 and not just the final values.
        test::TurnWheel(*control, -2);
        EXPECT_EQ(control->currentIndex(), 3);
        test::TurnWheel(*control, 1);
        EXPECT_EQ(control->currentIndex(), 2);
        EXPECT_THAT(events.seen, ElementsAre(2, 3, 2));
        EXPECT_EQ(parentTurns.count, 2) << "a turn the control took goes no further";
    }
}

// ---------------------------------------------------------------------------------------
// Push button

// Counts the paints, to see when the button is drawn.
class CountedButton : public TButton {
public:
    using TButton::TButton;
    int paints = 0;

protected:
    // Counts first and then leaves the drawing to TButton.
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        TButton::paintEvent(event);
    }
};

TEST(Button, NewCaptionIsPaintedBeforeSetCaptionReturns) {
    Host host;
    auto* button = host.Add<CountedButton>(113, 25, QStringLiteral("Update RDS"));
    host.Show();
    // Lets the paints that follow the showing finish, so that the rise in the count below can only
    // come from the new caption.
    ProcessEvents(50);
    const int paintsBefore = button->paints;
    // No events are processed between this call and the check. A caption that merely scheduled a
    // repaint would leave the count unchanged.
    button->SetCaption(QStringLiteral("Sending 3"));
    EXPECT_GT(button->paints, paintsBefore) << "painted without waiting for the event loop";
    EXPECT_EQ(button->Caption(), QStringLiteral("Sending 3"));
}

TEST(Button, ClickRaisesOneClick) {
    int clicks = 0;
    Host host;
    auto* button = host.Add<TButton>(113, 25, QStringLiteral("Update RDS"));
    button->OnClick = [&clicks, button](QObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    host.Show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------------------------------
// LED text display

TEST(Matrix, ShowsCapitalsButKeepsTheTextsCase) {
    // Both displays get the same size and number of cells, so only the text can make their images
    // differ. The texts have ten characters and fill all ten cells.
    TVrMatrix lower(10, nullptr);
    TVrMatrix upper(10, nullptr);
    lower.resize(168, 30);
    upper.resize(168, 30);
    lower.SetText(QStringLiteral("100.000mhz"));
    upper.SetText(QStringLiteral("100.000MHZ"));
    EXPECT_EQ(lower.Text(), QStringLiteral("100.000mhz"));
    EXPECT_EQ(lower.Cells(), 10);
    EXPECT_EQ(lower.grab().toImage(), upper.grab().toImage());
    // Guards the comparison above: two displays that drew nothing at all would also have been
    // equal.
    upper.SetText(QStringLiteral("100.100MHZ"));
    EXPECT_NE(lower.grab().toImage(), upper.grab().toImage()) << "a different text shows";
}

// ---------------------------------------------------------------------------------------
// Gradient

struct GradientCase {
    TColor start;
    TColor end;
};

TEST(Gradient, EdgesHaveTheStartColourAndTheCentreColumnTheEndColour) {
    TVrGradient gradient(clRed, clBlue, nullptr);
    // An odd width gives a single centre column: 0 and 384 are the edges and 192 lies exactly
    // between them.
    gradient.resize(385, 40);
    for (const GradientCase c : {GradientCase{clRed, clBlack}, GradientCase{clBlue, 0x123456},
                                 GradientCase{clWhite, clGreen}}) {
        // The colours from the constructor are replaced in each round, so the setters must take
        // effect in the next painting.
        gradient.SetStartColor(c.start);
        gradient.SetEndColor(c.end);
        const QImage image = gradient.grab().toImage();
        const QColor start = ToQColor(c.start);
        const QColor end = ToQColor(c.end);
        for (const int x : {0, 384}) EXPECT_EQ(image.pixelColor(x, 20), start) << "x " << x;
        EXPECT_EQ(image.pixelColor(192, 20), end);
        // Halfway along each ramp every channel is halfway between.
        for (const int x : {96, 288}) {
            // Integer halving can be one off from the drawn value: between 255 and 0 it gives 127
            // where the control may draw 128, which the default tolerance accepts.
            EXPECT_TRUE(NearColour(image.pixelColor(x, 20), (start.red() + end.red()) / 2,
                                   (start.green() + end.green()) / 2,
                                   (start.blue() + end.blue()) / 2))
                << "x " << x << " " << image.pixelColor(x, 20).name().toStdString();
        }
        // Compares the top and bottom rows of one column.
        EXPECT_EQ(image.pixelColor(96, 0), image.pixelColor(96, 39)) << "depends on x alone";
    }
}

// ---------------------------------------------------------------------------------------
// Scrolling banner

TEST(ScrollText, MovesOnByItselfAndRaisesAClickWhenClicked) {
    int clicks = 0;
    Host host;
    auto* banner = host.Add<TVrScrollText>(113, 25, QStringLiteral("Orbit-B BT"));
    banner->OnClick = [&clicks](QObject*) { ++clicks; };
    host.Show();
    EXPECT_EQ(banner->cursor().shape(), Qt::PointingHandCursor);
    const int before = banner->Offset();
    const QImage first = banner->grab().toImage();
    // Nothing but the event loop runs here, so the movement has to come from the banner itself.
    ProcessEvents(400);
    EXPECT_GT(banner->Offset(), before);
    EXPECT_NE(banner->grab().toImage(), first) << "the text moved";
    QTest::mouseClick(banner, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tarvix
