#pragma once

#include <QString>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls/ChangeEvent.h"
#include "app/rds/RdsField.h"

class QWidget;

namespace tarvix {

class TButton;
class TComboBox;
class TVrBorder;
class TVrStrEdit;
struct RdsFieldRow;
struct RdsListField;
struct RdsTextField;

// The RDS panel of the window: its controls, made from the field table, their restore at start,
// the storing of every change, and the upload of the whole data set. The controls hold the
// fields' values and the settings store keeps them; the panel keeps no other copy.
class RdsPanel {
public:
    // The window's handlers, which the panel's controls raise.
    struct Handlers {
        TNotifyEvent editChange;
        TNotifyEvent listChange;
        TNotifyEvent updateClick;
    };

    // Creates the controls in the window with their design values; every list is empty.
    RdsPanel(QWidget& window, const Handlers& handlers);

    // The panel's controls that take the focus, in the keyboard order.
    std::vector<QWidget*> TabOrder() const;

    // The start-up sequence's two steps: the edits' stored texts, then the lists' entries and
    // their stored selections.
    void RestoreTexts();
    void RestoreLists();

    // Stores the value of the edit or list that raised its change event.
    void StoreText(const QObject* edit);
    void StoreList(const QObject* list);

    // Sends the whole data set, item by item in the fixed order, while the update button's
    // caption names each. Refused whole while a list that the items read has no entry selected.
    using SendItem = std::function<void(const std::string& name, const std::string& value)>;
    void Upload(const SendItem& send);

    // The value the upload would send now for the item named `itemName` ("RT", "PTY", …),
    // encoded as the upload encodes it. Throws std::out_of_range for a name the upload lacks.
    std::string ItemValueNamed(std::string_view itemName) const;

    // The programme-service name of slot 00, which the tray icon's hint shows.
    QString FirstServiceName() const;

    // The panel's edits and lists by their names; throws std::out_of_range for another name.
    TVrStrEdit* Edit(std::string_view name) const;
    TComboBox* List(std::string_view name) const;

    TVrBorder* VrBorder2 = nullptr;
    TButton* Button1 = nullptr;

private:
    // The update button's caption while no upload runs.
    static constexpr const char* kUpdateCaption = "Update RDS";

    // A control with the table's declaration of its field.
    struct PlacedEdit {
        const RdsTextField* definition;
        TVrStrEdit* edit;
    };
    struct PlacedList {
        const RdsListField* definition;
        TComboBox* list;
    };

    const PlacedEdit& EditRaising(const QObject* sender) const;
    const PlacedList& ListRaising(const QObject* sender) const;
    // The value of a field's item as the upload sends it, read from its control if it has one.
    std::string ItemValue(const RdsFieldRow& row) const;

    std::map<RdsField, PlacedEdit> edits_;
    std::map<RdsField, PlacedList> lists_;
};

}  // namespace tarvix
