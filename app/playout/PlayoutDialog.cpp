/*
 * Lets the operator edit the playout link's settings and see its state in one window. Build lays
 * the rows out from top to bottom with row_ as a running cursor, loads the current settings into
 * the controls and gives them handlers that store a change and then tell the link. In the other
 * direction the link calls its changed hook, which runs Refresh to rewrite the labels. The hook is
 * held from the end of the constructor until the destructor, so the link must outlive the dialog.
 */
#include "app/playout/PlayoutDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

#include "app/Text8.h"
#include "app/controls/Palette.h"
#include "app/controls/PlainLabel.h"
#include "app/controls/TButton.h"
#include "app/controls/TLabel.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrGradient.h"
#include "app/controls/TVrStrEdit.h"
#include "app/playout/OnAirView.h"
#include "app/playout/PlayoutLink.h"
#include "app/playout/PlayoutSettings.h"
#include "settings/Switches.h"

namespace tarvix {
namespace {

// A path as long as Windows' own limit; the others are short numbers and address lists.
constexpr int kPathLength = 260;
constexpr int kTextLength = 64;
constexpr int kNumberLength = 6;
constexpr int kAllowLength = 255;

}  // namespace

PlayoutDialog::PlayoutDialog(PlayoutLink& link, TColor startColour, TColor endColour,
                             QWidget* parent)
    : QDialog(parent), link_(link) {
    setObjectName(QStringLiteral("PlayoutDialog"));
    setWindowTitle(QStringLiteral("Playout link"));
    setFont(PanelFont(kPanelFontFamily, 11));
    background_ = new TVrGradient(startColour, endColour, this);
    background_->lower();
    Build();
    Refresh();
    // Hooked up last, when Build has made the labels that Refresh writes through. Assigning
    // replaces whatever handler was there, so the hook serves one dialog at a time.
    link_.changed = [this] { Refresh(); };
}

PlayoutDialog::~PlayoutDialog() {
    // Without this the link would keep calling Refresh on a destroyed dialog.
    link_.changed = nullptr;
}

void PlayoutDialog::Build() {
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(10, 10, 10, 10);
    const PlayoutSettings& settings = link_.Settings();

    LinkSwitch = new TVrCheckLed(QStringLiteral("Playout link"), this);
    LinkSwitch->setObjectName(QStringLiteral("LinkSwitch"));
    LinkSwitch->setMinimumSize(140, 25);
    LinkSwitch->SetChecked(settings.link);
    // Attached after SetChecked, so showing the stored state cannot write it back or reapply the
    // settings. AddSetting keeps the same order with Load.
    LinkSwitch->OnChange = [this](QObject*) {
        WriteSwitch(kPlayoutLinkSwitch, LinkSwitch->Checked());
        link_.ApplySettings();
    };
    grid_->addWidget(LinkSwitch, row_++, 0, 1, 2);

    FileEdit = AddSetting("Now-playing file:", kPlayoutFileSetting, kPathLength, settings.file);
    BrowseButton = new TButton(QStringLiteral("Browse..."), this);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    BrowseButton->OnClick = [this](QObject*) { Browse(); };
    // AddSetting has already moved row_ on, so the file's row is row_ - 1; its edit fills columns
    // 2 and 3, which leaves column 4 free.
    grid_->addWidget(BrowseButton, row_ - 1, 4);
    TemplateEdit = AddSetting("Template (%s: the file's text):", kPlayoutTemplateSetting,
                              kTextLength, settings.textTemplate);
    PortEdit = AddSetting("TCP and UDP port (0: off):", kPlayoutPortSetting, kNumberLength,
                          PlayoutNumberText(settings.port));
    AllowEdit = AddSetting("Allowed addresses (this machine always):", kPlayoutAllowSetting,
                           kAllowLength, settings.allow);
    HoldEdit = AddSetting("Minimum radiotext hold (s):", kPlayoutHoldSetting, kNumberLength,
                          PlayoutNumberText(settings.holdSeconds));
    ExpiryEdit = AddSetting("Expiry (s, 0: never):", kPlayoutExpirySetting, kNumberLength,
                            PlayoutNumberText(settings.expirySeconds));

    const char* headings[] = {"Item", "From playout", "From, since", "Panel's own"};
    for (int column = 0; column < 4; ++column) {
        grid_->addWidget(new TLabel(QString::fromLatin1(headings[column]), this), row_, column);
    }
    ++row_;
    for (std::size_t i = 0; i < OnAirRows.size(); ++i) {
        for (std::size_t column = 0; column < OnAirRows[i].size(); ++column) {
            OnAirRows[i][column] = PlainLabel(this);
            grid_->addWidget(OnAirRows[i][column], row_, static_cast<int>(column));
        }
        ++row_;
    }

    OnAirNow = new OnAirView(link_, this);
    grid_->addWidget(OnAirNow, row_++, 0, 1, 5);

    EndButton = new TButton(QStringLiteral("End playout text"), this);
    EndButton->setObjectName(QStringLiteral("EndButton"));
    EndButton->OnClick = [this](QObject*) {
        link_.EndAll(QStringLiteral("ended by the operator"));
    };
    grid_->addWidget(EndButton, row_++, 0, 1, 2);

    StatusText = PlainLabel(this, /*wrap=*/true);
    StatusText->setObjectName(QStringLiteral("StatusText"));
    StatusText->setMinimumWidth(480);
    grid_->addWidget(StatusText, row_++, 0, 1, 5);
}

// Adds one caption and edit as a row and moves row_ on. The handler keeps the setting pointer
// itself, not a copy of the text, so it must point to something that outlives the edit, as a
// string constant does.
TVrStrEdit* PlayoutDialog::AddSetting(const char* caption, const char* setting, int maxLength,
                                      const std::string& value) {
    grid_->addWidget(new TLabel(QString::fromLatin1(caption), this), row_, 0, 1, 2);
    auto* edit = new TVrStrEdit(maxLength, this);
    edit->setObjectName(QString::fromLatin1(setting));
    edit->setMinimumWidth(180);
    edit->Load(FromText8(value));
    edit->OnChange = [this, edit, setting](QObject*) {
        WritePlayoutSetting(setting, ToText8(edit->Text()));
        link_.SettingsChanged();
    };
    grid_->addWidget(edit, row_++, 2, 1, 2);
    return edit;
}

void PlayoutDialog::Browse() {
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("Now-playing file"), FileEdit->Text());
    // The file dialog returns an empty name when cancelled, which leaves the present path alone.
    if (!file.isEmpty()) FileEdit->SetText(file);
}

// Writes labels only and never the edits, so a call from the link cannot overwrite what the
// operator is typing. Rows are matched by position, so the view must hold no more items than
// OnAirRows has rows.
void PlayoutDialog::Refresh() {
    const auto view = link_.View();
    for (std::size_t i = 0; i < view.size(); ++i) {
        const PlayoutLink::ItemView& item = view[i];
        auto& labels = OnAirRows[i];
        labels[0]->setText(PlayoutItemCaption(item.item));
        labels[1]->setText(item.playout ? FromText8(*item.playout) : QStringLiteral("-"));
        labels[2]->setText(item.playout ? item.source + QStringLiteral(", ") +
                                              item.since.toString(QStringLiteral("HH:mm:ss"))
                                        : QString());
        labels[3]->setText(FromText8(item.own));
    }
    // Brought up to date here too, so both tables change together instead of up to a second apart.
    OnAirNow->Refresh();
    QStringList lines = link_.Status();
    const QStringList refusals = link_.LastRefusals();
    if (!refusals.isEmpty()) {
        lines.append(QStringLiteral("Last refusals:"));
        lines.append(refusals);
    }
    StatusText->setText(lines.join(QLatin1Char('\n')));
}

void PlayoutDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The background is not in the layout, so it has to be resized by hand to keep covering the
    // window.
    background_->setGeometry(rect());
}

}  // namespace tarvix
