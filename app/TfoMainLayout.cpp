// Every control of the window with its design values: name, kind, place, size, texts,
// hints, limits and handlers. The window has nothing else.
#include <QString>

#include "Artwork.h"
#include "Branding.h"
#include "Palette.h"
#include "RdsFields.h"
#include "TButton.h"
#include "TColorBox.h"
#include "TComboBox.h"
#include "TLabel.h"
#include "TVrArrow.h"
#include "TVrBorder.h"
#include "TVrCheckLed.h"
#include "TVrGradient.h"
#include "TVrMatrix.h"
#include "TVrMediaButton.h"
#include "TVrScrollText.h"
#include "TVrStrEdit.h"
#include "TVrTrackBar.h"
#include "TVrTrayIcon.h"
#include "TfoMain.h"

namespace tarvix {
namespace {

QString Latin1(const char* text) {
    return QString::fromLatin1(text);
}

// Names and places a control; a hint, where given, becomes its tooltip.
template <typename Control>
Control* Place(Control* control, const char* name, int x, int y, int width, int height,
               const char* hint = nullptr) {
    control->setObjectName(Latin1(name));
    control->setGeometry(x, y, width, height);
    if (hint) control->setToolTip(Latin1(hint));
    return control;
}

QString TwoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

void TfoMain::CreateControls() {
    VrGradient1 = Place(new TVrGradient(clRed, clBlue, this), "VrGradient1", 0, -64, 385, 681);
    CreateTopRow();
    CreateFrequencyBlock();
    CreateOptionsBlock();
    CreateRdsPanel();
    VrTrayIcon2 = new TVrTrayIcon(PanelIcon(), this);
    VrTrayIcon2->setObjectName(QStringLiteral("VrTrayIcon2"));
    VrTrayIcon2->OnDblClick = [this](QObject* s) { VrTrayIcon2DblClick(s); };
    SetTabOrder();
}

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
    VrBorder1 = Place(new TVrBorder(this), "VrBorder1", 8, 48, 217, 73);
    VrMatrix1 = Place(new TVrMatrix(10, this), "VrMatrix1", 16, 56, 168, 30, "Frequency display");
    VrMatrix1->SetText(QStringLiteral("100.000MHz"));
    using Glyph = TVrMediaButton::Glyph;
    VrMediaButton1 = Place(new TVrMediaButton(Glyph::Prev, this), "VrMediaButton1", 16, 88, 33, 25,
                           "Decrease by 1MHz");
    VrMediaButton4 = Place(new TVrMediaButton(Glyph::Back, this), "VrMediaButton4", 56, 88, 33, 25,
                           "Decrease by 100KHz");
    VrMediaButton2 = Place(new TVrMediaButton(Glyph::Step, this), "VrMediaButton2", 112, 88, 33, 25,
                           "Increase by 100KHz");
    VrMediaButton3 = Place(new TVrMediaButton(Glyph::Next, this), "VrMediaButton3", 152, 88, 33, 25,
                           "Increase by 1MHz");
    VrMediaButton1->OnClick = [this](QObject* s) { VrMediaButton1Click(s); };
    VrMediaButton4->OnClick = [this](QObject* s) { VrMediaButton4Click(s); };
    VrMediaButton2->OnClick = [this](QObject* s) { VrMediaButton2Click(s); };
    VrMediaButton3->OnClick = [this](QObject* s) { VrMediaButton3Click(s); };
    VrTrackBar1 = Place(new TVrTrackBar(0, 15, this), "VrTrackBar1", 192, 56, 25, 57,
                        "Output power adjustment");
    VrTrackBar1->OnChange = [this](QObject* s) { VrTrackBar1Change(s); };
}

void TfoMain::CreateOptionsBlock() {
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
    ColorBox2 = Place(new TColorBox(this), "ColorBox2", 351, 108, 30, 16,
                      "Click to select background color");
    ColorBox1->OnChange = [this](QObject* s) { ColorBox1Change(s); };
    ColorBox2->OnChange = [this](QObject* s) { ColorBox2Change(s); };
}

void TfoMain::CreateRdsPanel() {
    VrBorder2 = Place(new TVrBorder(this), "VrBorder2", 8, 136, 369, 449);
    const auto storeText = [this](QObject* s) { RdsEditChange(s); };
    const auto storeIndex = [this](QObject* s) { RdsListChange(s); };
    // A field: its control, the setting that keeps its value and the name its label shows.
    const auto field = [](auto* control, const QString& setting, const QString& fieldName,
                          auto handler) {
        control->setProperty(kSettingProperty, setting);
        control->setProperty(kFieldNameProperty, fieldName);
        control->OnChange = handler;
        return control;
    };

    // The programme-service grid: name edit and duration list per slot.
    static constexpr std::array kPsLabels{1,  8,  9,  10, 11, 12, 14, 15, 16,
                                          17, 18, 19, 20, 21, 36, 37, 38};
    static constexpr std::array kPdLabels{22, 23, 24, 25, 26, 27, 28, 29, 30,
                                          31, 32, 33, 34, 35, 49, 50, 51};
    for (int r = 0; r < kNameSlots; ++r) {
        const auto slot = static_cast<std::size_t>(r);
        const int y = 144 + 16 * r;
        const QString number = TwoDigits(r);
        auto* psLabel = new TLabel(QStringLiteral("PS") + number + QLatin1Char(':'), this);
        psLabel->setObjectName(QStringLiteral("Label") + QString::number(kPsLabels[slot]));
        psLabel->setGeometry(16, y, 35, 13);
        const int editNumber = r == 0 ? 1 : r + 2;
        auto* edit = new TVrStrEdit(8, this);
        edit->setObjectName(QStringLiteral("VrStrEdit") + QString::number(editNumber));
        edit->setGeometry(56, y, 89, 16);
        edit->SetText(QStringLiteral("PC RADIO"));
        NameEdits[slot] =
            field(edit, QStringLiteral("PS") + number, QStringLiteral("PS") + number, storeText);
        auto* pdLabel = new TLabel(QStringLiteral("PD") + number + QLatin1Char(':'), this);
        pdLabel->setObjectName(QStringLiteral("Label") + QString::number(kPdLabels[slot]));
        pdLabel->setGeometry(152, y, 36, 13);
        auto* list = new TComboBox(/*editable=*/true, this);
        list->setObjectName(QStringLiteral("ComboBox") + QString::number(7 + r));
        list->setGeometry(192, y - 4, 33, 21);
        DurationLists[slot] =
            field(list, QStringLiteral("PD") + number, QStringLiteral("PD") + number, storeIndex);
    }

    auto* logo = Place(new QLabel(this), "Image1", 264, 144, 105, 33);
    logo->setPixmap(RdsLogo());
    logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Button1 = Place(new TButton(QStringLiteral("Update RDS"), this), "Button1", 248, 192, 113, 25);
    Button1->OnClick = [this](QObject* s) { Button1Click(s); };

    // Alternative frequencies: the first is chosen, the other six are fixed.
    static constexpr std::array kAfLabels{43, 44, 45, 46, 47, 48, 52};
    for (int k = 1; k <= 7; ++k) {
        auto* label =
            new TLabel(QStringLiteral("AF") + QString::number(k) + QLatin1Char(':'), this);
        label->setObjectName(QStringLiteral("Label") +
                             QString::number(kAfLabels[static_cast<std::size_t>(k - 1)]));
        label->setGeometry(256, 224 + 24 * k, 27, 13);
        auto* list = new TComboBox(/*editable=*/true, this);
        list->setObjectName(QStringLiteral("ComboBox") + QString::number(27 + k));
        list->setGeometry(288, 220 + 24 * k, 65, 21);
        if (k == 1) {
            ComboBox28 = field(list, QStringLiteral("AF1"), QStringLiteral("AF1"), storeIndex);
        } else {
            list->setEnabled(false);
            FixedAlternativeFrequencyLists[static_cast<std::size_t>(k - 2)] = list;
        }
    }

    // The lower block: each label with its list on the same line, the list 4 pixels higher.
    const auto labelledList = [&](const char* labelName, const char* caption, int x, int y,
                                  int labelWidth, const char* listName, int listX, int listWidth,
                                  const char* setting, bool editable) {
        Place(new TLabel(Latin1(caption), this), labelName, x, y, labelWidth, 13);
        auto* list = Place(new TComboBox(editable, this), listName, listX, y - 4, listWidth, 21);
        QString fieldName = Latin1(caption);
        fieldName.chop(1);  // the colon
        return field(list, Latin1(setting), fieldName, storeIndex);
    };
    ComboBox2 =
        labelledList("Label39", "Country Code:", 16, 432, 81, "ComboBox2", 136, 49, "PIC", true);
    ComboBox24 =
        labelledList("Label4", "ECC (country):", 16, 456, 83, "ComboBox24", 136, 49, "ECC", true);
    ComboBox1 = labelledList("Label3", "PTY:", 16, 480, 29, "ComboBox1", 80, 105, "PTY", false);
    ComboBox4 = labelledList("Label5", "Program reference:", 16, 504, 109, "ComboBox4", 136, 49,
                             "PIP", true);
    ComboBox3 =
        labelledList("Label13", "Area coverage:", 16, 528, 88, "ComboBox3", 136, 49, "PIA", true);
    ComboBox5 =
        labelledList("Label7", "Traffic Program:", 216, 432, 92, "ComboBox5", 312, 41, "TP", true);
    ComboBox25 = labelledList("Label40", "Traffic Announ.:", 216, 456, 93, "ComboBox25", 312, 41,
                              "TA", true);
    ComboBox26 =
        labelledList("Label41", "Compression:", 216, 480, 76, "ComboBox26", 312, 41, "DID2", true);
    ComboBox27 =
        labelledList("Label42", "Mono/Stereo:", 216, 504, 79, "ComboBox27", 312, 41, "DID0", true);
    ComboBox6 =
        labelledList("Label6", "Music/speech:", 216, 528, 85, "ComboBox6", 312, 41, "MS", true);

    Place(new TLabel(QStringLiteral("RT:"), this), "Label2", 16, 560, 22, 13);
    auto* radiotext = Place(new TVrStrEdit(64, this), "VrStrEdit2", 40, 560, 329, 16);
    radiotext->SetText(QStringLiteral("PC RADIO, NON-STOP LATEST HITS!"));
    VrStrEdit2 = field(radiotext, QStringLiteral("RT"), QStringLiteral("RT"), storeText);
}

void TfoMain::SetTabOrder() {
    std::vector<QWidget*> order{VrTrackBar1, NameEdits[0], VrStrEdit2, ComboBox1, ComboBox2,
                                ComboBox3,   ComboBox4,    ComboBox5,  ComboBox6, Button1};
    for (int r = 1; r <= 13; ++r) order.push_back(NameEdits[static_cast<std::size_t>(r)]);
    for (int r = 0; r <= 13; ++r) order.push_back(DurationLists[static_cast<std::size_t>(r)]);
    for (int r = 14; r <= 16; ++r) order.push_back(NameEdits[static_cast<std::size_t>(r)]);
    for (int r = 14; r <= 16; ++r) order.push_back(DurationLists[static_cast<std::size_t>(r)]);
    for (TComboBox* list : {ComboBox24, ComboBox25, ComboBox26, ComboBox27, ComboBox28}) {
        order.push_back(list);
    }
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    VrTrackBar1->setFocus();
}

}  // namespace tarvix
