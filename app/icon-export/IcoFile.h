#pragma once

#include <cstdint>
#include <vector>

namespace tarvix {

// One picture of an icon: `size` × `size` pixels, row by row from the top, each pixel
// 0xAARRGGBB with straight (not premultiplied) alpha.
struct IconPicture {
    int size = 0;
    std::vector<std::uint32_t> pixels;
};

// The Windows icon file (.ico) holding the pictures in the given order, each as a 32-bit
// bitmap with its transparency mask, the form every Windows version reads. Throws
// std::invalid_argument for a size outside 1…256 or a pixel count that is not size × size.
std::vector<std::uint8_t> IcoFile(const std::vector<IconPicture>& pictures);

}  // namespace tarvix
