#pragma once

namespace tarvix {

// The property on each RDS control naming the setting that stores its value.
inline constexpr const char* kSettingProperty = "setting";
// The property on each RDS control naming the field as its label shows it, without colon.
inline constexpr const char* kFieldNameProperty = "fieldName";

}  // namespace tarvix
