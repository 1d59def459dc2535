#pragma once

#include "app/logic/ColourText.h"

namespace tarvix {

// The colour of column `x` of a left-right-half gradient `width` pixels wide: the start
// colour at both edges, the end colour at the centre column (width - 1) / 2, each channel
// linear in between.
TColor GradientColumnColour(int x, int width, TColor start, TColor end);

}  // namespace tarvix
