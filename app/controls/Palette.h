#pragma once

#include <QColor>
#include <QFont>

#include "app/logic/ColourText.h"

namespace tarvix {

// A toolkit colour number (0x00BBGGRR) as a Qt colour; the high byte is ignored.
inline QColor ToQColor(TColor colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

inline constexpr const char* kPanelFontFamily = "MS Sans Serif";
inline constexpr const char* kBannerFontFamily = "Orbit-B BT";

// A font of `family` at a character height of `pixelHeight` pixels; where the family is not
// installed, the platform's sans-serif at the same height takes its place.
QFont PanelFont(const char* family, int pixelHeight, bool bold = false);

}  // namespace tarvix
