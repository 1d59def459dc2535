// "Update RDS": the whole RDS data set to the encoder, 100 items in a fixed order, the
// button's caption naming the item in progress.
#include <stdexcept>

#include "RdsFields.h"
#include "RdsValues.h"
#include "TButton.h"
#include "TComboBox.h"
#include "TVrStrEdit.h"
#include "Text8.h"
#include "TfoMain.h"

namespace tarvix {
namespace {

// The PS and PD series fill 40 slots each. These 80 items, the 14 single ones and AF2 to AF7 make
// up the 100.
constexpr int kSlots = 40;
// Eight blanks, so that an upload overwrites any older name left in an unused slot.
constexpr const char* kUnusedName = "        ";

}  // namespace

void TfoMain::SendRdsItem(const std::string& name, const std::string& value) {
    card_->PutRdsItem(name, value);
}

void TfoMain::Button1Click(QObject* /*sender*/) {
    // All or nothing: a list without a selected entry has no valid value to send.
    std::vector<TComboBox*> lists(DurationLists.begin(), DurationLists.end());
    // Every list whose index is sent below has to be in here, because ItemIndex() is negative
    // while nothing is selected. A list added to the upload must be added here too. The order is
    // also the order of the names in the message.
    lists.insert(lists.end(), {ComboBox1, ComboBox5, ComboBox25, ComboBox6, ComboBox2, ComboBox3,
                               ComboBox24, ComboBox4, ComboBox27, ComboBox26, ComboBox28});
    QStringList unselected;
    for (const TComboBox* list : lists) {
        if (list->ItemIndex() < 0) unselected.append(list->property(kFieldNameProperty).toString());
    }
    // Thrown before the first item goes out, so the card keeps its former data set, and with all
    // the missing fields in one message, so the operator can select them in one go.
    if (!unselected.isEmpty()) {
        throw std::runtime_error(
            ToText8(QStringLiteral("RDS was not updated: select a value for ") +
                    unselected.join(QStringLiteral(", "))));
    }

    const auto caption = [this](const std::string& text) { Button1->SetCaption(FromText8(text)); };
    const auto item = [this](const std::string& name, const std::string& value) {
        SendRdsItem(name, value);
    };
    for (int k = 0; k < kNameSlots; ++k) {
        const std::string name = "PS" + TwoDigitValue(k);
        item(name, ToText8(NameEdits[static_cast<std::size_t>(k)]->Text()));
        caption(name);
    }
    // std::to_string adds no leading zero, so these names have two digits only while kNameSlots is
    // 10 or more.
    for (int n = kNameSlots; n < kSlots; ++n) {
        const std::string name = "PS" + std::to_string(n);
        caption(name);
        item(name, kUnusedName);
    }
    for (int k = 0; k < kNameSlots; ++k) {
        const std::string name = "PD" + TwoDigitValue(k);
        item(name, DecimalValue(DurationLists[static_cast<std::size_t>(k)]->ItemIndex()));
        caption(name);
    }
    // The slots given a blank name above get the duration 0.
    for (int n = kNameSlots; n < kSlots; ++n) {
        const std::string name = "PD" + std::to_string(n);
        caption(name);
        item(name, "0");
    }
    // Caption first, then the item; the captions differ from the names in places.
    const auto send = [&](const std::string& shown, const std::string& name,
                          const std::string& value) {
        caption(shown);
        item(name, value);
    };
    send("RT", "RT", ToText8(VrStrEdit2->Text()));
    send("PTY", "PTY", TwoDigitValue(ComboBox1->ItemIndex()));
    send("TP", "TP", DecimalValue(ComboBox5->ItemIndex()));
    send("TA", "TA", DecimalValue(ComboBox25->ItemIndex()));
    send("MS", "MS", DecimalValue(ComboBox6->ItemIndex()));
    // Two lists make up this one item, so the check above needs a selection in both.
    send("CCAC", "CCAC", CountryAreaValue(ComboBox2->ItemIndex(), ComboBox3->ItemIndex()));
    send("ECC", "ECC", ExtendedCountryValue(ComboBox24->ItemIndex()));
    send("ProgRef", "PREF", ThreeDigitValue(ComboBox4->ItemIndex()));
    send("Did0", "DID0", DecimalValue(ComboBox27->ItemIndex()));
    // No control feeds DID1 and DID3: they go out as 1 whatever the operator selects.
    send("Did1", "DID1", "1");
    send("Did2", "DID2", DecimalValue(ComboBox26->ItemIndex()));
    send("Did3", "DID3", "1");
    send("AF0", "AF0", OneByteValue(229));
    send("AF1", "AF1", AlternativeFrequencyValue(ComboBox28->ItemIndex()));
    // AF2 to AF7 share one fixed value; among the AF items only AF1 follows a list.
    for (int k = 2; k <= 7; ++k) {
        const std::string name = "AF" + std::to_string(k);
        send(name, name, OneByteValue(209));
    }
    caption("Update RDS");
}

}  // namespace tarvix
