// "Update RDS": the whole RDS data set to the encoder, item by item in the fixed order, the
// button's caption naming the item in progress.
#include <QStringList>
#include <stdexcept>

#include "app/Text8.h"
#include "app/controls/TButton.h"
#include "app/controls/TComboBox.h"
#include "app/controls/TVrStrEdit.h"
#include "app/rds/RdsFieldTable.h"
#include "app/rds/RdsOrders.h"
#include "app/rds/RdsPanel.h"

namespace tarvix {
namespace {

const RdsItem& ItemOf(const RdsFieldRow& row) {
    if (const auto* text = std::get_if<RdsTextField>(&row.kind)) return text->item;
    if (const auto* list = std::get_if<RdsListField>(&row.kind)) return list->item.value().item;
    return std::get<RdsFixedItem>(row.kind).item;
}

// The fields whose lists a field's item reads, in the order it reads them.
std::vector<RdsField> ListsRead(const RdsFieldRow& row) {
    const auto* list = std::get_if<RdsListField>(&row.kind);
    if (!list || !list->item) return {};
    const auto& value = list->item->value;
    if (std::holds_alternative<EncodedIndex>(value)) return {row.field};
    if (const auto* pair = std::get_if<EncodedWithIndexOf>(&value)) return {row.field, pair->other};
    return {};
}

// The field as its label names it to the operator, without the colon.
QString FieldName(const RdsListField& field) {
    std::string caption = field.label.caption;
    if (!caption.empty() && caption.back() == ':') caption.pop_back();
    return QString::fromLatin1(caption.c_str());
}

}  // namespace

std::string RdsPanel::ItemValue(const RdsFieldRow& row) const {
    if (std::holds_alternative<RdsTextField>(row.kind)) {
        return ToText8(edits_.at(row.field).edit->Text());
    }
    if (const auto* list = std::get_if<RdsListField>(&row.kind)) {
        const auto& value = list->item.value().value;
        const int index = lists_.at(row.field).list->ItemIndex();
        if (const auto* encoded = std::get_if<EncodedIndex>(&value)) return encoded->encode(index);
        if (const auto* pair = std::get_if<EncodedWithIndexOf>(&value)) {
            return pair->encode(index, lists_.at(pair->other).list->ItemIndex());
        }
        return std::get<FixedValue>(value).value;
    }
    return std::get<RdsFixedItem>(row.kind).value;
}

std::string RdsPanel::ItemValueNamed(std::string_view itemName) const {
    for (const RdsField& field : RdsUploadOrder()) {
        const RdsFieldRow& row = RdsFieldRowOf(field);
        if (ItemOf(row).name == itemName) return ItemValue(row);
    }
    throw std::out_of_range("no RDS item " + std::string(itemName));
}

void RdsPanel::Upload(const SendItem& send) {
    // All or nothing: a list without a selected entry has no valid value to send.
    QStringList unselected;
    for (const RdsField& field : RdsUploadOrder()) {
        for (const RdsField& read : ListsRead(RdsFieldRowOf(field))) {
            const PlacedList& placed = lists_.at(read);
            if (placed.list->ItemIndex() < 0) unselected.append(FieldName(*placed.definition));
        }
    }
    if (!unselected.isEmpty()) {
        throw std::runtime_error(
            ToText8(QStringLiteral("RDS was not updated: select a value for ") +
                    unselected.join(QStringLiteral(", "))));
    }

    const auto caption = [this](const std::string& text) { Button1->SetCaption(FromText8(text)); };
    for (const RdsField& field : RdsUploadOrder()) {
        const RdsFieldRow& row = RdsFieldRowOf(field);
        const RdsItem& item = ItemOf(row);
        if (item.timing == CaptionTiming::BeforeSend) caption(item.caption);
        send(item.name, ItemValue(row));
        if (item.timing == CaptionTiming::AfterSend) caption(item.caption);
    }
    caption(kUpdateCaption);
}

}  // namespace tarvix
