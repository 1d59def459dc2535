#pragma once

#include <variant>
#include <vector>

#include "app/rds/RdsField.h"

namespace tarvix {

// The place of the "Update RDS" button in the keyboard order, which is otherwise made of fields.
struct UpdateButtonStop {};
using RdsTabStop = std::variant<RdsField, UpdateButtonStop>;

// The fixed orders in which the panel's fields are visited.

// The keyboard order of the panel's controls.
const std::vector<RdsTabStop>& RdsTabOrder();
// The edits, as the start-up sequence restores them after the output power.
const std::vector<RdsField>& RdsTextRestoreOrder();
// The lists, as the start-up sequence fills and restores them after the transmitter switches.
const std::vector<RdsField>& RdsListRestoreOrder();
// The upload's 100 items.
const std::vector<RdsField>& RdsUploadOrder();

}  // namespace tarvix
