#pragma once

#include <QDialog>
#include <array>

#include "app/logic/ColourText.h"

class QGridLayout;
class QLabel;

namespace tarvix {

class OnAirView;
class PlayoutLink;
class TButton;
class TLabel;
class TVrCheckLed;
class TVrGradient;
class TVrStrEdit;

// Sets up the station's playout link and shows what it puts on the air, in the window's own
// look. Every setting is stored as it changes; the link follows it.
class PlayoutDialog final : public QDialog {
public:
    PlayoutDialog(PlayoutLink& link, TColor startColour, TColor endColour, QWidget* parent);
    ~PlayoutDialog() override;

    // Shows what the link holds now.
    void Refresh();

    TVrCheckLed* LinkSwitch = nullptr;
    TVrStrEdit* FileEdit = nullptr;
    TButton* BrowseButton = nullptr;
    TVrStrEdit* TemplateEdit = nullptr;
    TVrStrEdit* PortEdit = nullptr;
    TVrStrEdit* AllowEdit = nullptr;
    TVrStrEdit* HoldEdit = nullptr;
    TVrStrEdit* ExpiryEdit = nullptr;
    TButton* EndButton = nullptr;
    QLabel* StatusText = nullptr;
    // Per item: name, playout's value, from where and since when, the panel's own value.
    std::array<std::array<QLabel*, 4>, 5> OnAirRows{};
    // What is on the air by the rule of playout, schedule and panel, and why.
    OnAirView* OnAirNow = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    TVrStrEdit* AddSetting(const char* caption, const char* setting, int maxLength,
                           const std::string& value);
    void Browse();

    PlayoutLink& link_;
    TVrGradient* background_ = nullptr;
    QGridLayout* grid_ = nullptr;
    int row_ = 0;
};

}  // namespace tarvix
