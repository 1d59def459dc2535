// The RDS panel's controls, made from the field table, and where to find them.
#include "app/rds/RdsPanel.h"

#include <stdexcept>

#include "app/controls/Artwork.h"
#include "app/controls/TButton.h"
#include "app/controls/TComboBox.h"
#include "app/controls/TImage.h"
#include "app/controls/TLabel.h"
#include "app/controls/TVrBorder.h"
#include "app/controls/TVrStrEdit.h"
#include "app/rds/RdsFieldTable.h"
#include "app/rds/RdsOrders.h"

namespace tarvix {
namespace {

// Turns each byte into one character and stops at the first zero byte.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.c_str());
}

// Hands the control back with its own type, so that a call can create, name and place it in one
// expression.
template <typename Control>
Control* Placed(Control* control, const std::string& name, const RdsPlace& place) {
    control->setObjectName(Latin1(name));
    control->setGeometry(place.x, place.y, place.width, place.height);
    return control;
}

}  // namespace

// One pass over the table makes the label and control of each text or list row; a fixed item gets
// neither. The maps keep pointers into the table's rows, so the table must stay in place as long
// as the panel is used. The panel deletes no control itself.
RdsPanel::RdsPanel(QWidget& window, const Handlers& handlers) {
    // Qt stacks sibling widgets in the order of their creation, so the border has to come first to
    // lie beneath the controls made after it.
    VrBorder2 = Placed(new TVrBorder(&window), "VrBorder2", {8, 136, 369, 449});
    for (const RdsFieldRow& row : RdsFieldTable()) {
        if (const auto* text = std::get_if<RdsTextField>(&row.kind)) {
            Placed(new TLabel(Latin1(text->label.caption), &window), text->label.name,
                   text->label.place);
            auto* edit =
                Placed(new TVrStrEdit(text->maxLength, &window), text->control, text->place);
            // Set before the handler, so that creating the window stores nothing.
            edit->SetText(Latin1(text->createdText));
            edit->OnChange = handlers.editChange;
            edits_.emplace(row.field, PlacedEdit{text, edit});
        } else if (const auto* choice = std::get_if<RdsListField>(&row.kind)) {
            Placed(new TLabel(Latin1(choice->label.caption), &window), choice->label.name,
                   choice->label.place);
            auto* list =
                Placed(new TComboBox(choice->editable, &window), choice->control, choice->place);
            list->setEnabled(choice->enabled);
            // StoreList needs a setting to write to and would throw without one, so a list that
            // has none gets no change handler.
            if (choice->setting) list->OnChange = handlers.listChange;
            lists_.emplace(row.field, PlacedList{choice, list});
        }
    }
    Placed(new TImage(&RdsLogo, &window), "Image1", {264, 144, 105, 33});
    Button1 = Placed(new TButton(QString::fromLatin1(kUpdateCaption), &window), "Button1",
                     {248, 192, 113, 25});
    Button1->OnClick = handlers.updateClick;
}

// A field is sought among the edits first and then among the lists; `at` throws std::out_of_range
// if it has a control in neither.
std::vector<QWidget*> RdsPanel::TabOrder() const {
    std::vector<QWidget*> order;
    for (const RdsTabStop& stop : RdsTabOrder()) {
        if (std::holds_alternative<UpdateButtonStop>(stop)) {
            order.push_back(Button1);
            continue;
        }
        const RdsField field = std::get<RdsField>(stop);
        const auto edit = edits_.find(field);
        order.push_back(edit != edits_.end() ? static_cast<QWidget*>(edit->second.edit)
                                             : lists_.at(field).list);
    }
    return order;
}

// Reads the edit itself, so until RestoreTexts has run this is the text given at creation.
QString RdsPanel::FirstServiceName() const {
    return edits_.at({RdsFamily::ServiceName, 0}).edit->Text();
}

// The map is keyed by field, so a name is found by going through the definitions; it must match
// exactly.
TVrStrEdit* RdsPanel::Edit(std::string_view name) const {
    for (const auto& [field, placed] : edits_) {
        if (placed.definition->control == name) return placed.edit;
    }
    throw std::out_of_range("The RDS panel has no edit " + std::string(name));
}

// Searches the lists only: the name of an edit throws here.
TComboBox* RdsPanel::List(std::string_view name) const {
    for (const auto& [field, placed] : lists_) {
        if (placed.definition->control == name) return placed.list;
    }
    throw std::out_of_range("The RDS panel has no list " + std::string(name));
}

// Compares addresses, not names. RestoreTexts also comes this way when it stores a text that the
// edit has altered.
const RdsPanel::PlacedEdit& RdsPanel::EditRaising(const QObject* sender) const {
    for (const auto& [field, placed] : edits_) {
        if (placed.edit == sender) return placed;
    }
    throw std::out_of_range("An edit outside the RDS panel raised its change");
}

// Gives StoreList both the list and its definition, which holds the setting to write.
const RdsPanel::PlacedList& RdsPanel::ListRaising(const QObject* sender) const {
    for (const auto& [field, placed] : lists_) {
        if (placed.list == sender) return placed;
    }
    throw std::out_of_range("A list outside the RDS panel raised its change");
}

}  // namespace tarvix
