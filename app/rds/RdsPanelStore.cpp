// The RDS fields in the settings store: restored at start in the fixed orders, and stored on
// every change.
#include <QStringList>

#include "app/Text8.h"
#include "app/controls/TComboBox.h"
#include "app/controls/TVrStrEdit.h"
#include "app/logic/IntegerText.h"
#include "app/rds/RdsFieldTable.h"
#include "app/rds/RdsOrders.h"
#include "app/rds/RdsPanel.h"
#include "settings/Settings.h"

namespace tarvix {
namespace {

QStringList Entries(const std::vector<std::string>& entries) {
    QStringList list;
    list.reserve(static_cast<int>(entries.size()));
    for (const auto& entry : entries) list.append(FromText8(entry));
    return list;
}

}  // namespace

// Loaded without their change handlers, which would only store again the text just read.
// A text put into the store from outside may hold what an edit does not take (a line break,
// a control character); the edit shows it without those, and so sends it to the card, so the
// store takes the edit's form too and the three agree.
void RdsPanel::RestoreTexts() {
    for (const RdsField& field : RdsTextRestoreOrder()) {
        const auto& [text, edit] = edits_.at(field);
        const QString stored = FromText8(ReadSetting(text->setting, text->defaultText));
        edit->Load(stored);
        if (edit->Text() != stored) StoreText(edit);
    }
}

// Each list is filled, then its stored entry selected; an index outside the list selects none.
// A list without a setting selects its default.
void RdsPanel::RestoreLists() {
    for (const RdsField& field : RdsListRestoreOrder()) {
        const auto& [choice, list] = lists_.at(field);
        list->AddItems(Entries(choice->entries()));
        const std::string defaultIndex = std::to_string(choice->defaultIndex);
        list->SetItemIndex(choice->setting ? StrToInt(ReadSetting(*choice->setting, defaultIndex))
                                           : choice->defaultIndex);
    }
}

void RdsPanel::StoreText(const QObject* edit) {
    const PlacedEdit& placed = EditRaising(edit);
    WriteSetting(placed.definition->setting, kSettingsSection, ToText8(placed.edit->Text()));
}

void RdsPanel::StoreList(const QObject* list) {
    const PlacedList& placed = ListRaising(list);
    WriteSetting(placed.definition->setting.value(), kSettingsSection,
                 std::to_string(placed.list->ItemIndex()));
}

}  // namespace tarvix
