#include "app/logic/Gradient.h"

#include <cmath>

namespace tarvix {

TColor GradientColumnColour(int x, int width, TColor start, TColor end) {
    const int centre = (width - 1) / 2;
    // Distance from the nearer edge over the distance from that edge to the centre.
    const int fromEdge = x <= centre ? x : width - 1 - x;
    const int span = x <= centre ? centre : width - 1 - centre;
    TColor colour = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((start >> shift) & 0xFF);
        const int b = static_cast<int>((end >> shift) & 0xFF);
        const long channel =
            span == 0 ? b : a + std::lround(static_cast<double>(b - a) * fromEdge / span);
        colour |= static_cast<TColor>(channel) << shift;
    }
    return colour;
}

}  // namespace tarvix
