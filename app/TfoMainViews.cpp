// The three views and the background colours.
#include "app/TfoMain.h"
#include "app/controls/TColorBox.h"
#include "app/controls/TVrArrow.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrGradient.h"
#include "app/logic/ColourText.h"
#include "settings/Settings.h"

namespace tarvix {
namespace {

// Outer sizes, frame included: 235 × 160 compact, 392 × 160 expanded, and 392 × 618 expanded with
// RDS switched on.
constexpr int kCompactWidth = 235;
constexpr int kExpandedWidth = 392;
constexpr int kShortHeight = 160;
constexpr int kRdsHeight = 618;

}  // namespace

// setFixedSize counts without the window's frame, so the frame's share is taken off first. With a
// frame of 16 by 39 pixels in total, 235 × 160 becomes 219 × 121.
void TfoMain::SetOuterSize(int width, int height) {
    const QSize frame = frameGeometry().size() - geometry().size();
    setFixedSize(width - frame.width(), height - frame.height());
}

void TfoMain::ApplyCompactView() {
    SetOuterSize(kCompactWidth, kShortHeight);
}

// The arrow's direction is what tells the views apart here: Right means compact, so a click
// expands. The RDS switch is read at the click to pick the height.
void TfoMain::VrArrow1Click(QObject* /*sender*/) {
    if (VrArrow1->GetDirection() == TVrArrow::Direction::Right) {
        VrArrow1->SetDirection(TVrArrow::Direction::Left);
        SetOuterSize(kExpandedWidth, VrCheckLed7->Checked() ? kRdsHeight : kShortHeight);
    } else {
        VrArrow1->SetDirection(TVrArrow::Direction::Right);
        SetOuterSize(kCompactWidth, kShortHeight);
    }
}

void TfoMain::ColorBox1Change(QObject* /*sender*/) {
    const auto colour = ColorBox1->Selected();
    // Without a selection both the gradient and the stored colour stay as they are.
    if (!colour) return;
    VrGradient1->SetStartColor(*colour);
    WriteSetting("Color", kSettingsSection, ColorToString(*colour));
}

void TfoMain::ColorBox2Change(QObject* /*sender*/) {
    const auto colour = ColorBox2->Selected();
    if (!colour) return;
    VrGradient1->SetEndColor(*colour);
    WriteSetting("EndColor", kSettingsSection, ColorToString(*colour));
}

void TfoMain::RestoreColours() {
    const TColor start = StringToColor(ReadSetting("Color", "clRed"));
    VrGradient1->SetStartColor(start);
    ColorBox1->SetSelected(start);
    const TColor end = StringToColor(ReadSetting("EndColor", "clBlack"));
    VrGradient1->SetEndColor(end);
    ColorBox2->SetSelected(end);
}

}  // namespace tarvix
