// Every control of the window with its design values: name, kind, place, size, texts,
// hints, limits and handlers; the RDS panel makes its own from its field table. The window has
// nothing else.
#include <QString>

#include "app/Branding.h"
#include "app/TfoMain.h"
#include "app/controls/Artwork.h"
#include "app/controls/Palette.h"
#include "app/controls/TColorBox.h"
#include "app/controls/TVrArrow.h"
#include "app/controls/TVrBorder.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrGradient.h"
#include "app/controls/TVrMatrix.h"
#include "app/controls/TVrMediaButton.h"
#include "app/controls/TVrScrollText.h"
#include "app/controls/TVrTrackBar.h"
#include "app/controls/TVrTrayIcon.h"
#include "app/rds/RdsPanel.h"

namespace tarvix {
namespace {

QString Latin1(const char* text) {
    return QString::fromLatin1(text);
}

// Names and places a control; a hint, where given, becomes its tooltip.
template <typename Control>
Control* Place(Control* control, const char* name, int x, int y, int width, int height,
               const char* hint = nullptr) {
    // Returning the control with its own type lets the callers create, place and store it in one
    // expression.
    control->setObjectName(Latin1(name));
    control->setGeometry(x, y, width, height);
    if (hint) control->setToolTip(Latin1(hint));
    return control;
}

}  // namespace

// The order matters: children made later lie above earlier ones, so the gradient comes first and
// stays behind the rest. SetTabOrder comes last because it needs the track bar and the RDS panel
// to exist.
void TfoMain::CreateControls() {
    // Runs from -64 to -64 + 681 = 617, past the height of 597 the constructor sets, so the window
    // cuts it off at top and bottom.
    VrGradient1 = Place(new TVrGradient(clRed, clBlue, this), "VrGradient1", 0, -64, 385, 681);
    CreateTopRow();
    CreateFrequencyBlock();
    CreateOptionsBlock();
    CreateRdsPanel();
    VrTrayIcon2 = new TVrTrayIcon(PanelIcon(), this);
    VrTrayIcon2->setObjectName(QStringLiteral("VrTrayIcon2"));
    // Another start's request calls this same handler through ShowWindowOnRequest, so a change to
    // it affects both.
    VrTrayIcon2->OnDblClick = [this](QObject* s) { VrTrayIcon2DblClick(s); };
    SetTabOrder();
}

// Neighbours in this row overlap by one pixel: the first switch ends at 8 + 73 = 81 and the next
// begins at 80. Changing one width means moving everything to its right.
void TfoMain::CreateTopRow() {
    VrCheckLed2 = Place(new TVrCheckLed(QStringLiteral("Power"), this), "VrCheckLed2", 8, 8, 73, 25,
                        "Click to turn power ON/OFF");
    VrCheckLed1 = Place(new TVrCheckLed(QStringLiteral("Stereo"), this), "VrCheckLed1", 80, 8, 65,
                        25, "Click to select Stereo/Mono");
    VrCheckLed7 = Place(new TVrCheckLed(QStringLiteral("RDS"), this), "VrCheckLed7", 144, 8, 57, 25,
                        "Click to turn the RDS encoder ON or OFF");
    VrArrow1 =
        Place(new TVrArrow(this), "VrArrow1", 200, 8, 33, 25, "Click to show/hide extra options");
    VrCheckLed2->OnChange = [this](QObject* s) { VrCheckLed2Change(s); };
    VrCheckLed1->OnChange = [this](QObject* s) { VrCheckLed1Change(s); };
    VrCheckLed7->OnChange = [this](QObject* s) { VrCheckLed7Change(s); };
    VrArrow1->OnClick = [this](QObject* s) { VrArrow1Click(s); };
}

void TfoMain::CreateFrequencyBlock() {
    // Made before the controls it frames, so that they lie above it. They span 16 to 217 across
    // and 56 to 113 down, which leaves 8 pixels to the border on each side.
    VrBorder1 = Place(new TVrBorder(this), "VrBorder1", 8, 48, 217, 73);
    VrMatrix1 = Place(new TVrMatrix(10, this), "VrMatrix1", 16, 56, 168, 30, "Frequency display");
    // This text is also the tuning state: StepFrequency reads it back to work out the next
    // frequency, so it must keep a form that SteppedFrequency can read.
    VrMatrix1->SetText(QStringLiteral("100.000MHz"));
    using Glyph = TVrMediaButton::Glyph;
    // From left to right the buttons are numbered 1, 4, 2, 3; the left pair steps down and the
    // right pair up.
    VrMediaButton1 = Place(new TVrMediaButton(Glyph::Prev, this), "VrMediaButton1", 16, 88, 33, 25,
                           "Decrease by 1MHz");
    VrMediaButton4 = Place(new TVrMediaButton(Glyph::Back, this), "VrMediaButton4", 56, 88, 33, 25,
                           "Decrease by 100KHz");
    VrMediaButton2 = Place(new TVrMediaButton(Glyph::Step, this), "VrMediaButton2", 112, 88, 33, 25,
                           "Increase by 100KHz");
    VrMediaButton3 = Place(new TVrMediaButton(Glyph::Next, this), "VrMediaButton3", 152, 88, 33, 25,
                           "Increase by 1MHz");
    // All four end in StepFrequency, which uses the display, two switches, the tray icon and the
    // RDS panel, so none may fire before CreateControls is through.
    VrMediaButton1->OnClick = [this](QObject* s) { VrMediaButton1Click(s); };
    VrMediaButton4->OnClick = [this](QObject* s) { VrMediaButton4Click(s); };
    VrMediaButton2->OnClick = [this](QObject* s) { VrMediaButton2Click(s); };
    VrMediaButton3->OnClick = [this](QObject* s) { VrMediaButton3Click(s); };
    // The limits match the range to which StepFrequency clamps the stored power: a stored 20 tunes
    // with level 15. Change both together.
    VrTrackBar1 = Place(new TVrTrackBar(0, 15, this), "VrTrackBar1", 192, 56, 25, 57,
                        "Output power adjustment");
    VrTrackBar1->OnChange = [this](QObject* s) { VrTrackBar1Change(s); };
}

void TfoMain::CreateOptionsBlock() {
    // FormClose reads this control's state, not the stored setting, to decide whether to switch
    // the card off. The three switches stand 22 pixels apart but are 25 high, so each later one
    // covers the last 3 rows of the one before.
    VrCheckLed3 =
        Place(new TVrCheckLed(QStringLiteral("Shut down at exit   "), this), "VrCheckLed3", 232, 8,
              145, 25, "This will shut down the transmitter, when you exit this program");
    VrCheckLed4 = Place(new TVrCheckLed(QStringLiteral("Start with Windows"), this), "VrCheckLed4",
                        232, 30, 145, 25, "This will start this program with Windows");
    VrCheckLed5 = Place(new TVrCheckLed(QStringLiteral("To tray at start      "), this),
                        "VrCheckLed5", 232, 52, 145, 25, "Moves driver to tray at start");
    VrCheckLed3->OnChange = [this](QObject* s) { VrCheckLed3Change(s); };
    VrCheckLed4->OnChange = [this](QObject* s) { VrCheckLed4Change(s); };
    VrCheckLed5->OnChange = [this](QObject* s) { VrCheckLed5Change(s); };
    VrScrollText1 =
        Place(new TVrScrollText(Latin1(kCreditLine), this), "VrScrollText1", 232, 98, 113, 25);
    VrScrollText1->OnClick = [this](QObject* s) { VrScrollText1Click(s); };
    // ColorBox2 is created second so that it lies above ColorBox1 where they overlap.
    ColorBox1 = Place(new TColorBox(this), "ColorBox1", 351, 96, 30, 16,
                      "Click to select background color");
    // ColorBox1 ends at 96 + 16 = 112 and this one begins at 108, so they share four rows.
    ColorBox2 = Place(new TColorBox(this), "ColorBox2", 351, 108, 30, 16,
                      "Click to select background color");
    ColorBox1->OnChange = [this](QObject* s) { ColorBox1Change(s); };
    ColorBox2->OnChange = [this](QObject* s) { ColorBox2Change(s); };
}

void TfoMain::CreateRdsPanel() {
    // The panel takes its handlers at construction, unlike the controls above. They capture the
    // window, which owns the panel through rds_.
    rds_ = std::make_unique<RdsPanel>(
        *this, RdsPanel::Handlers{.editChange = [this](QObject* s) { RdsEditChange(s); },
                                  .listChange = [this](QObject* s) { RdsListChange(s); },
                                  .updateClick = [this](QObject* s) { Button1Click(s); }});
}

void TfoMain::SetTabOrder() {
    std::vector<QWidget*> order{VrTrackBar1};
    for (QWidget* control : rds_->TabOrder()) order.push_back(control);
    // Each call links just one pair, so the chain is built from front to back: track bar to first
    // control, first to second, and so on. With no panel controls the loop does nothing.
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    // The window is not yet shown here; the track bar receives the keyboard focus once the window
    // becomes active.
    VrTrackBar1->setFocus();
}

}  // namespace tarvix
