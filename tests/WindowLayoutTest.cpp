// The real window offscreen, as the operator sees it: its controls and their places, the
// three views, the background gradient and its pickers, the keyboard order and the banner.
#include <gmock/gmock.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>

#include "app/controls/Palette.h"
#include "app/controls/TButton.h"
#include "app/controls/TColorBox.h"
#include "app/controls/TComboBox.h"
#include "app/controls/TVrArrow.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrGradient.h"
#include "app/controls/TVrMatrix.h"
#include "app/controls/TVrScrollText.h"
#include "app/controls/TVrStrEdit.h"
#include "app/controls/TVrTrackBar.h"
#include "app/rds/RdsPanel.h"
#include "settings/Settings.h"
#include "tests/support/ListPicking.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PanelSteps.h"

namespace tarvix {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

using test::Store;
using test::Stored;

// ---------------------------------------------------------------------------------------
// The inventory

struct Placed {
    // The Qt object name, by which Layout::Find looks the control up.
    std::string name;
    // Relative to the window, since these controls are its direct children.
    QRect geometry;
    const char* hint = nullptr;  // none: the control shows no tooltip
};

// The one list behind two tests: each entry must exist as described, and the window may have no
// direct child control beyond these. A control added to the window or taken from it therefore
// needs a change here too.
std::vector<Placed> Inventory() {
    const char* colourHint = "Click to select background color";
    std::vector<Placed> inventory{
        {"VrGradient1", {0, -64, 385, 681}},
        {"VrCheckLed2", {8, 8, 73, 25}, "Click to turn power ON/OFF"},
        {"VrCheckLed1", {80, 8, 65, 25}, "Click to select Stereo/Mono"},
        {"VrCheckLed7", {144, 8, 57, 25}, "Click to turn the RDS encoder ON or OFF"},
        {"VrArrow1", {200, 8, 33, 25}, "Click to show/hide extra options"},
        {"VrBorder1", {8, 48, 217, 73}},
        {"VrMatrix1", {16, 56, 168, 30}, "Frequency display"},
        {"VrMediaButton1", {16, 88, 33, 25}, "Decrease by 1MHz"},
        {"VrMediaButton4", {56, 88, 33, 25}, "Decrease by 100KHz"},
        {"VrMediaButton2", {112, 88, 33, 25}, "Increase by 100KHz"},
        {"VrMediaButton3", {152, 88, 33, 25}, "Increase by 1MHz"},
        {"VrTrackBar1", {192, 56, 25, 57}, "Output power adjustment"},
        {"VrCheckLed3",
         {232, 8, 145, 25},
         "This will shut down the transmitter, when you exit this program"},
        {"VrCheckLed4", {232, 30, 145, 25}, "This will start this program with Windows"},
        {"VrCheckLed5", {232, 52, 145, 25}, "Moves driver to tray at start"},
        {"VrScrollText1", {232, 98, 113, 25}},
        {"ColorBox1", {351, 96, 30, 16}, colourHint},
        {"ColorBox2", {351, 108, 30, 16}, colourHint},
        {"VrBorder2", {8, 136, 369, 449}},
        {"Image1", {264, 144, 105, 33}},
        {"Button1", {248, 192, 113, 25}},
        {"Label39", {16, 432, 81, 13}},
        {"ComboBox2", {136, 428, 49, 21}},
        {"Label4", {16, 456, 83, 13}},
        {"ComboBox24", {136, 452, 49, 21}},
        {"Label3", {16, 480, 29, 13}},
        {"ComboBox1", {80, 476, 105, 21}},
        {"Label5", {16, 504, 109, 13}},
        {"ComboBox4", {136, 500, 49, 21}},
        {"Label13", {16, 528, 88, 13}},
        {"ComboBox3", {136, 524, 49, 21}},
        {"Label7", {216, 432, 92, 13}},
        {"ComboBox5", {312, 428, 41, 21}},
        {"Label40", {216, 456, 93, 13}},
        {"ComboBox25", {312, 452, 41, 21}},
        {"Label41", {216, 480, 76, 13}},
        {"ComboBox26", {312, 476, 41, 21}},
        {"Label42", {216, 504, 79, 13}},
        {"ComboBox27", {312, 500, 41, 21}},
        {"Label6", {216, 528, 85, 13}},
        {"ComboBox6", {312, 524, 41, 21}},
        {"Label2", {16, 560, 22, 13}},
        {"VrStrEdit2", {40, 560, 329, 16}},
    };
    // The programme-service grid, row by row.
    const int psLabels[] = {1, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 36, 37, 38};
    // The label numbers do not run on with the rows, so both arrays are indexed by the row. Row
    // 14, for example, has Label36 (PS14) and Label49 (PD14).
    const int pdLabels[] = {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 49, 50, 51};
    for (int r = 0; r <= 16; ++r) {
        const int y = 144 + 16 * r;
        // VrStrEdit2 is the radio text at the bottom, so the grid skips it: row 0 has VrStrEdit1,
        // row 1 has VrStrEdit3 and row 16 has VrStrEdit18.
        const int edit = r == 0 ? 1 : r + 2;
        inventory.push_back({"Label" + std::to_string(psLabels[r]), {16, y, 35, 13}});
        inventory.push_back({"VrStrEdit" + std::to_string(edit), {56, y, 89, 16}});
        inventory.push_back({"Label" + std::to_string(pdLabels[r]), {152, y, 36, 13}});
        // The lists are taller than the labels and sit 4 pixels higher. Row 16 has its label at y
        // = 400 and ComboBox23 at y = 396.
        inventory.push_back({"ComboBox" + std::to_string(7 + r), {192, y - 4, 33, 21}});
    }
    // The alternative frequencies.
    const int afLabels[] = {43, 44, 45, 46, 47, 48, 52};
    // Counted from 1 like the captions: AF1 is Label43 at y = 248 with ComboBox28 at y = 244, and
    // AF7 is Label52 at y = 392 with ComboBox34 at y = 388.
    for (int k = 1; k <= 7; ++k) {
        inventory.push_back(
            {"Label" + std::to_string(afLabels[k - 1]), {256, 224 + 24 * k, 27, 13}});
        inventory.push_back({"ComboBox" + std::to_string(27 + k), {288, 220 + 24 * k, 65, 21}});
    }
    return inventory;
}

class Layout : public test::PanelFixture {
protected:
    // Looks among the window's direct children only, so a part inside a compound control is not
    // found by its name. A missing control is recorded as a failure without ending the test, and
    // nullptr comes back, so a caller that wants to go on has to check for it.
    template <typename Control = QWidget>
    Control* Find(const std::string& name) const {
        auto* control =
            window->findChild<Control*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
};

TEST_F(Layout, EveryControlHasItsNamePlaceSizeAndHint) {
    Create();
    for (const Placed& placed : Inventory()) {
        QWidget* control = Find(placed.name);
        // Find has already reported the missing control; the rest of the inventory is still worth
        // checking.
        if (!control) continue;
        EXPECT_EQ(control->geometry(), placed.geometry) << placed.name;
        // A control without a hint must have an empty tooltip, so a stray one fails as well.
        EXPECT_EQ(control->toolTip().toStdString(), placed.hint ? placed.hint : "") << placed.name;
        // Asks whether the control would show once the window does, so the answer does not depend
        // on the window being on screen.
        EXPECT_TRUE(control->isVisibleTo(window.get())) << placed.name;
    }
}

TEST_F(Layout, WindowHasNoOtherControls) {
    Create();
    // A multiset, so that two controls of the same name do not pass as one. A control without a
    // name counts as "" and fails the comparison.
    std::multiset<std::string> names;
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Popups and dialogs can be children of the window too, but they are windows of their own
        // and no part of the layout.
        if (!child->isWindow()) names.insert(child->objectName().toStdString());
    }
    std::multiset<std::string> expected;
    for (const Placed& placed : Inventory()) expected.insert(placed.name);
    EXPECT_EQ(names, expected);
}

// Uses Create() and not Start(), because the start changes some of these values: it brings the
// outer size down to 235 by 160, for example.
TEST_F(Layout, WindowStartsWithItsDesignValues) {
    Create();
    EXPECT_EQ(window->objectName(), QStringLiteral("foMain"));
    EXPECT_EQ(window->size(), QSize(438, 597));
    EXPECT_EQ(window->VrArrow1->GetDirection(), TVrArrow::Direction::Right);
    EXPECT_EQ(window->VrGradient1->StartColor(), clRed);
    EXPECT_EQ(window->VrGradient1->EndColor(), clBlue);
    EXPECT_EQ(window->VrMatrix1->Text(), QStringLiteral("100.000MHz"));
    // Ten cells hold the ten characters of "100.000MHz" exactly.
    EXPECT_EQ(window->VrMatrix1->Cells(), 10);
    EXPECT_EQ(window->VrTrackBar1->Position(), 0);
    EXPECT_EQ(window->VrTrackBar1->Maximum(), 15);
    for (const char* name : {"VrCheckLed1", "VrCheckLed2", "VrCheckLed3", "VrCheckLed4",
                             "VrCheckLed5", "VrCheckLed7"}) {
        EXPECT_FALSE(Find<TVrCheckLed>(name)->Checked()) << name;
    }
    // The trailing blanks are part of the captions and are compared with them.
    const std::map<std::string, std::string> captions{{"VrCheckLed2", "Power"},
                                                      {"VrCheckLed1", "Stereo"},
                                                      {"VrCheckLed7", "RDS"},
                                                      {"VrCheckLed3", "Shut down at exit   "},
                                                      {"VrCheckLed4", "Start with Windows"},
                                                      {"VrCheckLed5", "To tray at start      "}};
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(Find<TVrCheckLed>(name)->Caption().toStdString(), caption) << name;
    }
    EXPECT_EQ(window->Rds().Button1->Caption(), QStringLiteral("Update RDS"));
}

TEST_F(Layout, LabelsShowTheirCaptions) {
    Create();
    // A selection. From the programme-service grid it takes the first and last rows and those
    // around the jump in the numbering, where PS13 is Label21 and PS14 is Label36.
    std::map<std::string, std::string> captions{{"Label39", "Country Code:"},
                                                {"Label4", "ECC (country):"},
                                                {"Label3", "PTY:"},
                                                {"Label5", "Program reference:"},
                                                {"Label13", "Area coverage:"},
                                                {"Label7", "Traffic Program:"},
                                                {"Label40", "Traffic Announ.:"},
                                                {"Label41", "Compression:"},
                                                {"Label42", "Mono/Stereo:"},
                                                {"Label6", "Music/speech:"},
                                                {"Label2", "RT:"},
                                                {"Label1", "PS00:"},
                                                {"Label21", "PS13:"},
                                                {"Label36", "PS14:"},
                                                {"Label38", "PS16:"},
                                                {"Label22", "PD00:"},
                                                {"Label49", "PD14:"},
                                                {"Label51", "PD16:"},
                                                {"Label43", "AF1:"},
                                                {"Label52", "AF7:"}};
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(Find<QLabel>(name)->text().toStdString(), caption) << name;
    }
}

// How much wider a capital I is at its top than at its middle, in pixels, drawn large in
// `font`'s family: nothing for a sans-serif, the serifs for a serif.
int SerifWidth(QFont font) {
    font.setPixelSize(64);
    // A stretch set on the caption's font would change the widths measured here, so it is taken
    // off and the family alone decides.
    font.setStretch(QFont::Unstretched);
    QImage image(96, 96, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("I"));
    painter.end();
    std::vector<int> inkPerRow;
    for (int y = 0; y < image.height(); ++y) {
        // The format has one byte per pixel, so a row is read as `width` grey values; anything
        // darker than 128 counts as ink.
        const uchar* row = image.constScanLine(y);
        inkPerRow.push_back(static_cast<int>(
            std::count_if(row, row + image.width(), [](uchar grey) { return grey < 128; })));
    }
    std::vector<std::size_t> inked;
    for (std::size_t y = 0; y < inkPerRow.size(); ++y) {
        if (inkPerRow[y] > 0) inked.push_back(y);
    }
    // A font that draws nothing gives 0, the same answer as a sans-serif.
    if (inked.empty()) return 0;
    const int top = inkPerRow[inked.front()];
    // The row halfway between the first and the last inked one crosses the bare stem. With a stem
    // of 8 pixels and a top of 30 the result is 22; without serifs both rows are about equal and
    // it is near 0.
    const int middle = inkPerRow[(inked.front() + inked.back()) / 2];
    return top - middle;
}

// With the fonts this machine has, the design's or the platform's sans-serif in their place,
// every caption shows whole, down to its colon, at the design's pixel height.
TEST_F(Layout, CaptionsShowWholeInASansSerifOfTheDesignHeight) {
    Start();
    // Searches at every depth, so labels inside other controls are held to the same rule.
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->text().isEmpty()) continue;  // the logo, a picture
        SCOPED_TRACE(label->objectName().toStdString() + " " + label->text().toStdString());
        // The advance is measured in the label's own font and compared with the room inside its
        // margins. One pixel too many would cut the caption's end.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width());
        // QFontInfo describes the font that is really used after matching, whereas QFont only
        // holds the one that was asked for.
        const QFontInfo shown(label->font());
        EXPECT_EQ(shown.pixelSize(), 11);
        // One pixel of leeway for the smoothing at the edges of the strokes.
        EXPECT_LE(SerifWidth(label->font()), 1) << shown.family().toStdString();
    }
}

TEST_F(Layout, ListsEditsAndTheirLimits) {
    Create();
    for (int number = 1; number <= 34; ++number) {
        const std::string name = "ComboBox" + std::to_string(number);
        auto* list = Find<TComboBox>(name);
        if (!list) continue;
        // ComboBox28 is AF1, so the numbers from 29 to 34 are AF2 to AF7.
        EXPECT_EQ(list->isEnabled(), number < 29) << name << ": AF2 to AF7 are fixed";
        EXPECT_EQ(list->isEditable(), number != 1) << name << ": only PTY is pick-only";
        EXPECT_EQ(list->count(), 0) << name << " is empty when created";
    }
    for (int number = 1; number <= 18; ++number) {
        const std::string name = "VrStrEdit" + std::to_string(number);
        auto* edit = Find<TVrStrEdit>(name);
        if (!edit) continue;
        // VrStrEdit2 is the radio text with up to 64 characters; the others are the
        // programme-service names of 8.
        EXPECT_EQ(edit->MaxLength(), number == 2 ? 64 : 8) << name;
    }
}

TEST_F(Layout, SecondColourPickerLiesAboveTheFirstAndTheGradientBehindAll) {
    Create();
    // The pickers overlap where x is 351 to 380 and y is 108 to 111, and (360, 110) lies in there.
    // childAt() returns the deepest widget, which may be a part inside ColorBox2, so an ancestor
    // is accepted as well.
    QWidget* atOverlap = window->childAt(360, 110);
    ASSERT_NE(atOverlap, nullptr);
    EXPECT_TRUE(atOverlap == window->ColorBox2 || window->ColorBox2->isAncestorOf(atOverlap));
    // Both points are bare: y = 128 lies between the upper controls and VrBorder2, which starts at
    // 136, and x = 5 lies to the left of that border, which starts at 8.
    EXPECT_EQ(window->childAt(300, 128), window->VrGradient1);
    EXPECT_EQ(window->childAt(5, 300), window->VrGradient1);
}

// ---------------------------------------------------------------------------------------
// The views

class Views : public test::PanelFixture {
protected:
    // Includes the window's frame, unlike the size() that the design values are checked with.
    QSize OuterSize() const { return window->frameGeometry().size(); }
    void ClickArrow() {
        QTest::mouseClick(window->VrArrow1, Qt::LeftButton);
        ProcessEvents(20);
    }
    void ClickRdsSwitch() {
        // The point is given because QTest would otherwise click the centre of the control, which
        // is 57 pixels wide. This one is near its left end.
        QTest::mouseClick(window->VrCheckLed7, Qt::LeftButton, Qt::NoModifier, {12, 12});
        ProcessEvents(20);
    }
};

TEST_F(Views, ArrowSwitchesBetweenCompactAndExpandedWithRdsDecidingTheHeight) {
    Start();
    const QPoint corner = window->frameGeometry().topLeft();
    EXPECT_EQ(OuterSize(), QSize(235, 160)) << "every start begins compact";
    EXPECT_EQ(window->VrArrow1->GetDirection(), TVrArrow::Direction::Right);

    ClickArrow();
    EXPECT_EQ(OuterSize(), QSize(392, 160));
    EXPECT_EQ(window->VrArrow1->GetDirection(), TVrArrow::Direction::Left);

    // From here on the RDS switch and the view are changed in turn, to show that the switch never
    // resizes the window by itself. Its state counts only at the next expansion.
    ClickRdsSwitch();
    ASSERT_TRUE(window->VrCheckLed7->Checked());
    EXPECT_EQ(OuterSize(), QSize(392, 160)) << "switching RDS on keeps the view";

    ClickArrow();
    EXPECT_EQ(OuterSize(), QSize(235, 160));
    EXPECT_EQ(window->VrArrow1->GetDirection(), TVrArrow::Direction::Right);

    // This expansion is the first with RDS on, so it opens to the full height of 618 in place of
    // 160.
    ClickArrow();
    EXPECT_EQ(OuterSize(), QSize(392, 618));
    EXPECT_EQ(window->VrArrow1->GetDirection(), TVrArrow::Direction::Left);

    ClickRdsSwitch();
    ASSERT_FALSE(window->VrCheckLed7->Checked());
    EXPECT_EQ(OuterSize(), QSize(392, 618)) << "switching RDS off keeps the view";

    // With RDS off by now, the window still goes from the full height straight back to the compact
    // size.
    ClickArrow();
    EXPECT_EQ(OuterSize(), QSize(235, 160));
    EXPECT_EQ(window->frameGeometry().topLeft(), corner) << "the corner stays where it was";
}

// How an arrow's glyph points: a triangle is tall at its base and narrow at its tip.
TVrArrow::Direction DrawnDirection(TVrArrow& arrow) {
    const QImage image = arrow.grab().toImage();
    const auto glyphPixels = [&image](int x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            // Takes a pixel for the glyph when it has little blue and a fair amount of green.
            // Black, white, pure red and pure blue all fail the test.
            if (pixel.blue() < 128 && pixel.green() > 96) ++count;
        }
        return count;
    };
    // Compares the columns 4 pixels to either side of the centre; in an image 33 pixels wide these
    // are 12 and 20. More glyph on the left means the base is there and the tip points right.
    // Equal counts come out as Left.
    const int centre = image.width() / 2;
    return glyphPixels(centre - 4) > glyphPixels(centre + 4) ? TVrArrow::Direction::Right
                                                             : TVrArrow::Direction::Left;
}

TEST_F(Views, ArrowIsDrawnPointingRightWhenCompactAndLeftWhenExpanded) {
    Start();
    EXPECT_EQ(DrawnDirection(*window->VrArrow1), TVrArrow::Direction::Right);
    ClickArrow();
    EXPECT_EQ(DrawnDirection(*window->VrArrow1), TVrArrow::Direction::Left);
    ClickArrow();
    EXPECT_EQ(DrawnDirection(*window->VrArrow1), TVrArrow::Direction::Right);
}

// ---------------------------------------------------------------------------------------
// The background gradient and its pickers

struct ColourCase {
    const char* color;     // stored "Color", or nullptr when absent
    const char* endColor;  // stored "EndColor", or nullptr when absent
    // Expected in the first and the last column of the gradient, which runs from the one colour to
    // the other at its centre and back.
    QColor edges;
    QColor centre;
    const char* firstPicker;  // the entry ColorBox1 shows; "" for none
    const char* secondPicker;
};

void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << (c.color ? c.color : "<absent>") << " / " << (c.endColor ? c.endColor : "<absent>");
}

class ColourRestore : public Views, public ::testing::WithParamInterface<ColourCase> {
protected:
    // A row of the expanded view that no control covers.
    static constexpr int kOpenRow = 128;
    // The gradient is 385 pixels wide and starts at x = 0, so the columns 0 and 384 are its edges
    // and 192 is its middle.
    QColor At(const QImage& image, int x) const { return image.pixelColor(x, kOpenRow); }
};

TEST_P(ColourRestore, GradientAndPickersShowTheStoredColours) {
    const ColourCase& c = GetParam();
    // Stored before Start(), which restores the colours. An absent value is left out altogether.
    if (c.color) Store("Color", c.color);
    if (c.endColor) Store("EndColor", c.endColor);
    Start();
    ClickArrow();
    // Has to hold before the pixels are read: column 384 lies outside the compact view, which is
    // only 235 wide.
    ASSERT_EQ(OuterSize(), QSize(392, 160));
    const QImage image = window->grab().toImage();
    EXPECT_EQ(At(image, 0), c.edges) << At(image, 0).name().toStdString();
    EXPECT_EQ(At(image, 384), c.edges) << At(image, 384).name().toStdString();
    EXPECT_EQ(At(image, 192), c.centre) << At(image, 192).name().toStdString();
    EXPECT_EQ(window->ColorBox1->currentText().toStdString(), c.firstPicker);
    EXPECT_EQ(window->ColorBox2->currentText().toStdString(), c.secondPicker);
    EXPECT_THAT(boxes.application, IsEmpty());
    // "CLBLUE", for example, must stay as written even though the picker shows it as "clBlue".
    EXPECT_EQ(Stored("Color"), c.color ? c.color : "<absent>") << "a restore stores nothing";
    EXPECT_EQ(Stored("EndColor"), c.endColor ? c.endColor : "<absent>");
}

// Names match in any case, and numbers may be decimal or hexadecimal after a "$". The lowest byte
// is red and the third is blue: "$00123456" gives red 0x56, green 0x34 and blue 0x12, and
// "8421376", which is 0x808000, gives red 0 with green and blue 128, that is clTeal. A number that
// equals a named colour selects that name; one that equals none leaves the picker blank.
INSTANTIATE_TEST_SUITE_P(
    StoredColours, ColourRestore,
    ::testing::Values(
        ColourCase{nullptr, nullptr, QColor(255, 0, 0), QColor(0, 0, 0), "clRed", "clBlack"},
        ColourCase{"CLBLUE", nullptr, QColor(0, 0, 255), QColor(0, 0, 0), "clBlue", "clBlack"},
        ColourCase{"$000000FF", "clYellow", QColor(255, 0, 0), QColor(255, 255, 0), "clRed",
                   "clYellow"},
        ColourCase{"255", "clTeal", QColor(255, 0, 0), QColor(0, 128, 128), "clRed", "clTeal"},
        ColourCase{"clWhite", "$00123456", QColor(255, 255, 255), QColor(0x56, 0x34, 0x12),
                   "clWhite", ""},
        ColourCase{"8421376", "clSilver", QColor(0, 128, 128), QColor(192, 192, 192), "clTeal",
                   "clSilver"},
        ColourCase{"$00010203", "clblack", QColor(3, 2, 1), QColor(0, 0, 0), "", "clBlack"}));

TEST_F(Views, PickingAColourRepaintsAtOnceStoresItsNameAndIsThereAtTheNextStart) {
    Store("EndColor", "$00123456");
    Start();
    ClickArrow();
    // The stored number matches none of the names, so the picker starts without a choice.
    ASSERT_EQ(window->ColorBox2->currentIndex(), -1);
    test::PickEntry(*window->ColorBox2, 2);  // clGreen
    EXPECT_EQ(window->ColorBox2->currentText(), QStringLiteral("clGreen"));
    EXPECT_EQ(Stored("EndColor"), "clGreen");
    // Read straight after the pick, with no restart in between, so the gradient must have taken
    // the new colour by itself.
    EXPECT_EQ(window->grab().toImage().pixelColor(192, 128), QColor(0, 128, 0));
    test::PickEntry(*window->ColorBox1, 13);  // clFuchsia
    EXPECT_EQ(Stored("Color"), "clFuchsia");
    EXPECT_EQ(window->grab().toImage().pixelColor(0, 128), QColor(255, 0, 255));
    EXPECT_THAT(boxes.application, IsEmpty());

    // The old window has to be gone before the next Start(), so that the colours can only come
    // from the settings.
    Close();
    window.reset();
    Start();
    ClickArrow();
    const QImage image = window->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 128), QColor(255, 0, 255));
    EXPECT_EQ(image.pixelColor(192, 128), QColor(0, 128, 0));
    EXPECT_EQ(window->ColorBox1->currentText(), QStringLiteral("clFuchsia"));
    EXPECT_EQ(window->ColorBox2->currentText(), QStringLiteral("clGreen"));
}

struct BadColourCase {
    const char* color;
    const char* endColor;
    // Quotes the stored text as it was read.
    const char* message;
    TColor startAfter;  // the gradient's colours when the sequence ended
    TColor endAfter;
};

class BadColour : public test::PanelFixture, public ::testing::WithParamInterface<BadColourCase> {};

// Shows how far the start gets by looking for traces of the steps on both sides of the colours:
// the compact size and the frequency before them, and the stereo mode, the second picker and the
// filled RDS lists after them.
TEST_P(BadColour, IsReportedAndEndsTheStartupSequenceThere) {
    const BadColourCase& c = GetParam();
    Store("Color", c.color);
    Store("EndColor", c.endColor);
    Start();
    EXPECT_THAT(boxes.application, ElementsAre(c.message));
    // The steps before the colours ran.
    EXPECT_EQ(window->frameGeometry().size(), QSize(235, 160));
    EXPECT_THAT(machine.Journal(), Contains("SetFrequency 86000 0"));
    // The colours are applied one after the other. With "clWhite" and "x1" the start colour is
    // already white when the second text fails, while the end colour keeps its design value
    // clBlue.
    EXPECT_EQ(window->VrGradient1->StartColor(), c.startAfter);
    EXPECT_EQ(window->VrGradient1->EndColor(), c.endAfter);
    // The steps after it did not.
    EXPECT_THAT(machine.Journal(), Not(Contains("SetMono")));
    EXPECT_THAT(machine.Journal(), Not(Contains("SetStereo")));
    EXPECT_EQ(window->ColorBox2->currentIndex(), -1);
    // These lists are empty when created, so a count of 0 shows that the step that fills them was
    // not reached.
    EXPECT_EQ(window->Rds().List("ComboBox1")->count(), 0);
    EXPECT_EQ(window->Rds().List("ComboBox6")->count(), 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Stored("Color"), c.color) << "the stored text is left as it was";
    // The window keeps working.
    QTest::mouseClick(window->VrArrow1, Qt::LeftButton);
    ProcessEvents(20);
    EXPECT_EQ(window->frameGeometry().size(), QSize(392, 160));
}

// "Red" lacks the "cl" of the colour names, so it is tried as a number, and that fails. The first
// case fails on the start colour and the second on the end colour.
INSTANTIATE_TEST_SUITE_P(
    StoredColours, BadColour,
    ::testing::Values(
        BadColourCase{"Red", "clBlack", "'Red' is not a valid integer value.", clRed, clBlue},
        BadColourCase{"clWhite", "x1", "'x1' is not a valid integer value.", clWhite, clBlue}));

// ---------------------------------------------------------------------------------------
// The keyboard

class Keyboard : public test::PanelFixture {
protected:
    // The window's control that has the focus, by name.
    std::string Focused() const {
        QWidget* focus = QApplication::focusWidget();
        while (focus && focus->parentWidget() != window.get()) focus = focus->parentWidget();
        return focus ? focus->objectName().toStdString() : "<none>";
    }
    void Press(Qt::Key key) {
        // The key goes to the widget that really has the focus, which may be an inner part of the
        // control that Focused() names.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
    // The names the focus visits from the track bar round to it again.
    std::vector<std::string> TabRound(Qt::Key key) {
        std::vector<std::string> visited{Focused()};
        // The limit ends the walk if the focus never comes back to where it began. It must stay
        // above the length of the round, which is 48 controls; a walk that runs into it yields 61
        // names and fails the comparison.
        for (int step = 0; step < 60; ++step) {
            Press(key);
            // The return to the first control ends the round and is not listed a second time.
            if (Focused() == visited.front()) break;
            visited.push_back(Focused());
        }
        return visited;
    }
    // The order does not follow the places on the window: Button1 comes before the rest of the
    // grid, and the edits 16 to 18 stand between ComboBox20 and ComboBox21. The lists end at
    // ComboBox28 because those after it are disabled and take no focus.
    static std::vector<std::string> Expected() {
        std::vector<std::string> order{"VrTrackBar1", "VrStrEdit1", "VrStrEdit2", "ComboBox1",
                                       "ComboBox2",   "ComboBox3",  "ComboBox4",  "ComboBox5",
                                       "ComboBox6",   "Button1"};
        for (int n = 3; n <= 15; ++n) order.push_back("VrStrEdit" + std::to_string(n));
        for (int n = 7; n <= 20; ++n) order.push_back("ComboBox" + std::to_string(n));
        for (int n = 16; n <= 18; ++n) order.push_back("VrStrEdit" + std::to_string(n));
        for (int n = 21; n <= 28; ++n) order.push_back("ComboBox" + std::to_string(n));
        return order;
    }
};

TEST_F(Keyboard, FocusStartsOnTheTrackBarAndTabFollowsTheOrderInEveryView) {
    Start();
    ASSERT_EQ(Focused(), "VrTrackBar1");
    // Most of these controls lie outside the compact window, yet Tab visits them all the same.
    EXPECT_THAT(TabRound(Qt::Key_Tab), ElementsAreArray(Expected())) << "compact view";
    ASSERT_EQ(Focused(), "VrTrackBar1");

    // RDS is switched on first, so that the click on the arrow opens the full height with the RDS
    // controls in it.
    window->VrCheckLed7->SetChecked(true);
    QTest::mouseClick(window->VrArrow1, Qt::LeftButton);
    ProcessEvents(20);
    ASSERT_EQ(window->frameGeometry().size(), QSize(392, 618));
    // The next round is compared from its first name on, so it has to begin at the track bar
    // again.
    ASSERT_EQ(Focused(), "VrTrackBar1") << "clicking the arrow leaves the focus";
    EXPECT_THAT(TabRound(Qt::Key_Tab), ElementsAreArray(Expected())) << "expanded view with RDS";
}

TEST_F(Keyboard, ShiftTabGoesTheOtherWay) {
    Start();
    ASSERT_EQ(Focused(), "VrTrackBar1");
    std::vector<std::string> expected = Expected();
    // The track bar stays in front because the round starts there; the remaining names are visited
    // from ComboBox28 back to VrStrEdit1.
    std::reverse(expected.begin() + 1, expected.end());
    EXPECT_THAT(TabRound(Qt::Key_Backtab), ElementsAreArray(expected));
}

// ---------------------------------------------------------------------------------------
// The banner

TEST_F(Layout, BannerMovesWhileEventsAreProcessed) {
    Start();
    // The expanded view, where the banner lies inside the window.
    QTest::mouseClick(window->VrArrow1, Qt::LeftButton);
    TVrScrollText* banner = window->VrScrollText1;
    EXPECT_EQ(banner->cursor().shape(), Qt::PointingHandCursor);
    const int before = banner->Offset();
    QElapsedTimer timer;
    timer.start();
    ProcessEvents(200);
    // The limit rests on the time that really passed, as processing events can take longer than
    // asked. After 210 milliseconds, 210 / 25 + 1 allows 9 pixels; the extra one covers a step
    // that was nearly due when the clock started.
    const auto elapsed = timer.elapsed();
    const int moved = banner->Offset() - before;
    EXPECT_GE(moved, 1);
    EXPECT_LE(moved, elapsed / 25 + 1) << "one pixel per 25 milliseconds at most";
}

}  // namespace
}  // namespace tarvix
