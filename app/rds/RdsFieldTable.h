#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/rds/RdsField.h"

namespace tarvix {

// A place in the window: top-left corner and size, in pixels of the client area.
struct RdsPlace {
    int x, y, width, height;
};

// The label beside a control. Its caption, without the colon, also names the field to the
// operator.
struct RdsLabel {
    std::string name;
    std::string caption;
    RdsPlace place;
};

// Whether the button's caption names an item before the item is sent or after it.
enum class CaptionTiming { BeforeSend, AfterSend };

// An item of the upload: its name on the card, and the caption the button shows for it.
struct RdsItem {
    std::string name;
    std::string caption;
    CaptionTiming timing = CaptionTiming::BeforeSend;
};

// A text the operator types into an edit; the upload sends the text as it stands.
struct RdsTextField {
    std::string control;
    RdsPlace place;
    int maxLength;
    std::string createdText;  // shown from the window's creation until the restore
    RdsLabel label;
    std::string setting;
    std::string defaultText;
    RdsItem item;
};

// The value an item takes from a list: its selected index encoded; or encoded together with
// the index of a second list; or a fixed value sent in the list's place.
struct EncodedIndex {
    std::string (*encode)(int index);
};
struct EncodedWithIndexOf {
    RdsField other;
    std::string (*encode)(int index, int otherIndex);
};
struct FixedValue {
    std::string value;
};

struct RdsListItem {
    RdsItem item;
    std::variant<EncodedIndex, EncodedWithIndexOf, FixedValue> value;
};

// An entry the operator chooses from a list; its value is the entry's index.
struct RdsListField {
    std::string control;
    RdsPlace place;
    bool editable = true;  // otherwise the operator can only pick an entry
    bool enabled = true;
    RdsLabel label;
    std::optional<std::string> setting;  // none: the list always selects its default
    int defaultIndex;
    std::vector<std::string> (*entries)();
    std::optional<RdsListItem> item;  // none: another field's item carries its value
};

// A value that the upload sends and no control holds.
struct RdsFixedItem {
    RdsItem item;
    std::string value;
};

struct RdsFieldRow {
    RdsField field;
    std::variant<RdsTextField, RdsListField, RdsFixedItem> kind;
};

// Every field of the RDS panel, each declared once, in the order its controls are created.
const std::vector<RdsFieldRow>& RdsFieldTable();
// A field's row; throws std::out_of_range for a field the table does not have.
const RdsFieldRow& RdsFieldRowOf(RdsField field);

}  // namespace tarvix
