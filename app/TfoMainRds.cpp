// The RDS fields: stored on every change, restored at start.
#include <QStringList>

#include "Branding.h"
#include "IntegerText.h"
#include "RdsFields.h"
#include "RdsOptionLists.h"
#include "Settings.h"
#include "TComboBox.h"
#include "TVrStrEdit.h"
#include "Text8.h"
#include "TfoMain.h"

namespace tarvix {
namespace {

std::string SettingOf(const QObject* control) {
    return control->property(kSettingProperty).toString().toStdString();
}

QStringList Entries(const std::vector<std::string>& entries) {
    QStringList list;
    list.reserve(static_cast<int>(entries.size()));
    for (const auto& entry : entries) list.append(FromText8(entry));
    return list;
}

// Fills an empty list and selects its stored entry; an index outside the list selects none.
void RestoreList(TComboBox* list, const std::vector<std::string>& entries,
                 const char* defaultIndex) {
    list->AddItems(Entries(entries));
    list->SetItemIndex(StrToInt(ReadSetting(SettingOf(list), defaultIndex)));
}

}  // namespace

void TfoMain::RdsEditChange(QObject* sender) {
    const auto* edit = static_cast<TVrStrEdit*>(sender);
    WriteSetting(SettingOf(edit), kSettingsSection, ToText8(edit->Text()));
}

void TfoMain::RdsListChange(QObject* sender) {
    const auto* list = static_cast<TComboBox*>(sender);
    WriteSetting(SettingOf(list), kSettingsSection, std::to_string(list->ItemIndex()));
}

// Loaded without their change handlers, which would only store again the text just read.
void TfoMain::RestoreRdsTexts() {
    for (TVrStrEdit* edit : NameEdits) {
        edit->Load(FromText8(ReadSetting(SettingOf(edit), "PC RADIO")));
    }
    VrStrEdit2->Load(FromText8(ReadSetting("RT", kDefaultRadiotext)));
}

void TfoMain::RestoreRdsLists() {
    RestoreList(ComboBox1, ProgrammeTypeEntries(), "1");
    RestoreList(ComboBox2, CountryCodeEntries(), "1");
    RestoreList(ComboBox3, AreaCoverageEntries(), "4");
    RestoreList(ComboBox24, ExtendedCountryCodeEntries(), "1");
    RestoreList(ComboBox25, FlagEntries(), "1");
    RestoreList(ComboBox27, FlagEntries(), "1");
    RestoreList(ComboBox26, FlagEntries(), "1");
    for (TComboBox* list : DurationLists) RestoreList(list, DurationEntries(), "1");
    RestoreList(ComboBox28, AlternativeFrequencyEntries(), "1");
    for (TComboBox* list : FixedAlternativeFrequencyLists) {
        list->AddItems({QString::fromLatin1(kEmptyAlternativeFrequency)});
        list->SetItemIndex(0);
    }
    RestoreList(ComboBox4, ProgrammeReferenceEntries(), "1");
    RestoreList(ComboBox5, FlagEntries(), "1");
    RestoreList(ComboBox6, FlagEntries(), "1");
}

}  // namespace tarvix
