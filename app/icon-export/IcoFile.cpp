#include "app/icon-export/IcoFile.h"

#include <stdexcept>
#include <string>

namespace tarvix {
namespace {

constexpr std::size_t kFileHeaderBytes = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr std::size_t kBitmapHeaderBytes = 40;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Rows of the transparency mask are padded to whole 32-bit words.
std::size_t MaskRowBytes(std::size_t size) {
    return (size + 31) / 32 * 4;
}

std::size_t BitmapBytes(std::size_t size) {
    return kBitmapHeaderBytes + size * size * 4 + MaskRowBytes(size) * size;
}

// A bitmap as an icon file stores it: the header gives twice the height, for the colour rows
// and the mask rows that follow them, both bottom-up. The mask marks fully transparent pixels,
// for the systems that draw through it instead of the alpha channel.
void PutBitmap(std::vector<std::uint8_t>& out, const IconPicture& picture) {
    const auto size = static_cast<std::uint32_t>(picture.size);
    Put32(out, kBitmapHeaderBytes);
    Put32(out, size);
    Put32(out, size * 2);
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, 0);   // no compression
    Put32(out, static_cast<std::uint32_t>(BitmapBytes(size) - kBitmapHeaderBytes));
    for (int i = 0; i < 4; ++i) Put32(out, 0);  // resolution and palette: unused
    for (std::size_t row = size; row-- > 0;) {
        for (std::size_t column = 0; column < size; ++column) {
            Put32(out, picture.pixels[row * size + column]);  // B, G, R, A in memory
        }
    }
    for (std::size_t row = size; row-- > 0;) {
        std::vector<std::uint8_t> mask(MaskRowBytes(size), 0);
        for (std::size_t column = 0; column < size; ++column) {
            if ((picture.pixels[row * size + column] >> 24) == 0) {
                mask[column / 8] |= static_cast<std::uint8_t>(0x80U >> (column % 8));
            }
        }
        out.insert(out.end(), mask.begin(), mask.end());
    }
}

}  // namespace

std::vector<std::uint8_t> IcoFile(const std::vector<IconPicture>& pictures) {
    for (const IconPicture& picture : pictures) {
        if (picture.size < 1 || picture.size > 256) {
            throw std::invalid_argument("an icon picture cannot be " +
                                        std::to_string(picture.size) + " pixels wide");
        }
        const auto size = static_cast<std::size_t>(picture.size);
        if (picture.pixels.size() != size * size) {
            throw std::invalid_argument("an icon picture of " + std::to_string(size) +
                                        " pixels square has " +
                                        std::to_string(picture.pixels.size()) + " pixels");
        }
    }
    std::vector<std::uint8_t> out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, static_cast<std::uint32_t>(pictures.size()));
    std::size_t offset = kFileHeaderBytes + kEntryBytes * pictures.size();
    for (const IconPicture& picture : pictures) {
        const auto size = static_cast<std::size_t>(picture.size);
        // A width or height of 256 is written as 0.
        out.push_back(static_cast<std::uint8_t>(size % 256));
        out.push_back(static_cast<std::uint8_t>(size % 256));
        out.push_back(0);  // no palette
        out.push_back(0);  // reserved
        Put16(out, 1);     // planes
        Put16(out, 32);    // bits per pixel
        Put32(out, static_cast<std::uint32_t>(BitmapBytes(size)));
        Put32(out, static_cast<std::uint32_t>(offset));
        offset += BitmapBytes(size);
    }
    for (const IconPicture& picture : pictures) PutBitmap(out, picture);
    return out;
}

}  // namespace tarvix
