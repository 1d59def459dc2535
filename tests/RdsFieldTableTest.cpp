// The field table and the fixed orders agree: every order holds each field it needs exactly
// once, and names only fields that the table declares with what that order uses.
#include <gmock/gmock.h>

#include <set>

#include "app/rds/RdsFieldTable.h"
#include "app/rds/RdsOrders.h"

namespace tarvix {

// gtest finds this function through the namespace of its argument, so it stands beside RdsField
// and not in the unnamed namespace below. Without it a failed match would print the raw bytes of a
// field.
void PrintTo(const RdsField& field, std::ostream* out) {
    *out << "{family " << static_cast<int>(field.family) << ", " << field.number << "}";
}

namespace {

using ::testing::UnorderedElementsAreArray;

// The table's fields for which `wanted` holds, in table order.
template <typename Wanted>
std::vector<RdsField> TableFields(Wanted wanted) {
    std::vector<RdsField> fields;
    for (const RdsFieldRow& row : RdsFieldTable()) {
        if (wanted(row)) fields.push_back(row.field);
    }
    return fields;
}

bool IsEdit(const RdsFieldRow& row) {
    return std::holds_alternative<RdsTextField>(row.kind);
}

bool IsList(const RdsFieldRow& row) {
    return std::holds_alternative<RdsListField>(row.kind);
}

bool HasItem(const RdsFieldRow& row) {
    // A row that is no list counts as having an item. A list may go without one, and then the
    // upload order must leave it out.
    const auto* list = std::get_if<RdsListField>(&row.kind);
    return !list || list->item.has_value();
}

bool TakesFocus(const RdsFieldRow& row) {
    // Edits count without a condition, lists only if the table has them enabled, and rows of
    // another kind not at all.
    const auto* list = std::get_if<RdsListField>(&row.kind);
    return IsEdit(row) || (list && list->enabled);
}

TEST(RdsFieldTable, DeclaresEachFieldControlAndSettingOnce) {
    std::set<RdsField> fields;
    // Controls and labels of both kinds share this set, so a label named like some control fails
    // too. Settings are compared only with each other.
    std::set<std::string> names;
    std::set<std::string> settings;
    for (const RdsFieldRow& row : RdsFieldTable()) {
        // The second part of the result of insert is false when the set already holds the value,
        // so the later of two equal rows is reported.
        EXPECT_TRUE(fields.insert(row.field).second) << ::testing::PrintToString(row.field);
        if (const auto* text = std::get_if<RdsTextField>(&row.kind)) {
            EXPECT_TRUE(names.insert(text->control).second) << text->control;
            EXPECT_TRUE(names.insert(text->label.name).second) << text->label.name;
            EXPECT_TRUE(settings.insert(text->setting).second) << text->setting;
        } else if (const auto* list = std::get_if<RdsListField>(&row.kind)) {
            EXPECT_TRUE(names.insert(list->control).second) << list->control;
            EXPECT_TRUE(names.insert(list->label.name).second) << list->label.name;
            if (list->setting) {
                EXPECT_TRUE(settings.insert(*list->setting).second) << *list->setting;
            }
        }
    }
}

TEST(RdsFieldTable, ItemsReadOnlyListsOfTheTable) {
    for (const RdsFieldRow& row : RdsFieldTable()) {
        const auto* list = std::get_if<RdsListField>(&row.kind);
        if (!list || !list->item) continue;
        // Such an item is encoded from its own list and the index of another field, so that other
        // field must be a list: nothing else has an index.
        if (const auto* pair = std::get_if<EncodedWithIndexOf>(&list->item->value)) {
            EXPECT_TRUE(IsList(RdsFieldRowOf(pair->other))) << list->item->item.name;
        }
    }
}

TEST(RdsOrders, TextRestoreHoldsEveryEditOnce) {
    // The matcher ignores the order but counts, so a field that is absent, foreign or there twice
    // fails.
    EXPECT_THAT(RdsTextRestoreOrder(), UnorderedElementsAreArray(TableFields(IsEdit)));
}

TEST(RdsOrders, ListRestoreHoldsEveryListOnce) {
    EXPECT_THAT(RdsListRestoreOrder(), UnorderedElementsAreArray(TableFields(IsList)));
}

TEST(RdsOrders, UploadHoldsEveryItemOnce) {
    EXPECT_THAT(RdsUploadOrder(), UnorderedElementsAreArray(TableFields(HasItem)));
}

TEST(RdsOrders, KeyboardOrderHoldsEveryControlThatTakesTheFocusOnceAndTheButton) {
    std::vector<RdsField> fields;
    int buttons = 0;
    for (const RdsTabStop& stop : RdsTabOrder()) {
        if (const auto* field = std::get_if<RdsField>(&stop)) {
            fields.push_back(*field);
        } else {
            // A stop that holds no field counts as the button.
            ++buttons;
        }
    }
    EXPECT_THAT(fields, UnorderedElementsAreArray(TableFields(TakesFocus)));
    EXPECT_EQ(buttons, 1);
}

}  // namespace
}  // namespace tarvix
