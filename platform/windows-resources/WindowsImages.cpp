/*
 * Builds BMP and icon files in memory by appending little-endian fields to a byte vector. Both
 * encoders share the info header and the pixel writer; the icon adds a directory in front and a
 * mask after each picture's colours. Sizes and offsets are computed before the data is written, so
 * the size helpers must agree with what the row writers append. Pixels are indexed unchecked: an
 * image must hold width times height of them, as ReadXpm delivers.
 */
#include "WindowsImages.h"

#include <cstdint>
#include <stdexcept>

#include "support/little_endian.h"

namespace artwork {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kIconDirSize = 6;
constexpr std::uint32_t kIconEntrySize = 16;
constexpr std::int32_t kPixelsPerMetre = 2835; // 72 dots per inch

void Put16(std::vector<unsigned char>& out, std::uint16_t value)
{
    // The vector grows first and the pointer is taken afterwards, because growing may move the
    // storage.
    out.resize(out.size() + 2);
    support::writeLe16(out.data() + out.size() - 2, value);
}

void Put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    out.resize(out.size() + 4);
    support::writeLe32(out.data() + out.size() - 4, value);
}

std::uint32_t PixelBytes(const Image& image)
{
    // ReadXpm's limit of 4096 by 4096 gives 67108864 bytes here, well within 32 bits.
    return static_cast<std::uint32_t>(image.width) * static_cast<std::uint32_t>(image.height) * 4;
}

// One row of the AND mask: a bit per pixel, each row padded to 32 bits.
std::uint32_t MaskRowBytes(const Image& image)
{
    // Adding 31 rounds up to whole 32-bit words: a width of 16 gives 4 bytes, a width of 48 gives
    // 8.
    return (static_cast<std::uint32_t>(image.width) + 31) / 32 * 4;
}

std::uint32_t MaskBytes(const Image& image)
{
    return MaskRowBytes(image) * static_cast<std::uint32_t>(image.height);
}

// BITMAPINFOHEADER; an icon's picture announces the height of colours and mask together.
void PutInfoHeader(std::vector<unsigned char>& out, const Image& image, std::int32_t height, std::uint32_t dataSize)
{
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(image.width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1); // planes
    Put16(out, 32); // bits per pixel
    Put32(out, 0); // BI_RGB
    Put32(out, dataSize);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, 0); // colours used: no palette
    Put32(out, 0); // important colours
}

std::uint32_t PixelAt(const Image& image, int x, int y)
{
    return image
        .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
}

void PutBgraRowsBottomUp(std::vector<unsigned char>& out, const Image& image)
{
    // A positive height in the info header means that the bottom row comes first, so both row
    // writers count y down.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x)
            Put32(out, PixelAt(image, x, y)); // 0xAARRGGBB stored little-endian is B, G, R, A
    }
}

void PutMaskBottomUp(std::vector<unsigned char>& out, const Image& image)
{
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t row = out.size();
        out.resize(row + MaskRowBytes(image), 0);
        for (int x = 0; x < image.width; ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in the row's
            // second byte. Padding bits stay 0.
            if (PixelAt(image, x, y) >> 24 == 0)
                out[row + static_cast<std::size_t>(x) / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
    }
}

} // namespace

std::vector<unsigned char> EncodeBmp(const Image& image)
{
    const std::uint32_t dataOffset = kFileHeaderSize + kInfoHeaderSize;
    std::vector<unsigned char> out;
    out.reserve(dataOffset + PixelBytes(image));
    out.push_back('B');
    out.push_back('M');
    Put32(out, dataOffset + PixelBytes(image));
    Put32(out, 0); // two reserved words
    // The pixels follow the two headers directly, at 14 + 40 = 54.
    Put32(out, dataOffset);
    PutInfoHeader(out, image, image.height, PixelBytes(image));
    PutBgraRowsBottomUp(out, image);
    return out;
}

std::vector<unsigned char> EncodeIco(std::span<const Image> images)
{
    if (images.empty())
        throw std::invalid_argument("an icon needs at least one picture");
    std::vector<unsigned char> out;
    Put16(out, 0); // reserved
    Put16(out, 1); // an icon, not a cursor
    Put16(out, static_cast<std::uint16_t>(images.size()));
    // The first picture starts right after the directory: with two pictures, at 6 + 2 * 16 = 38. A
    // 16 by 16 picture takes 40 + 1024 + 64 = 1128 bytes, which puts the second at 1166.
    std::uint32_t offset = kIconDirSize + kIconEntrySize * static_cast<std::uint32_t>(images.size());
    for (const Image& image : images) {
        if (image.width > 256 || image.height > 256)
            throw std::invalid_argument("an icon picture is at most 256 by 256 pixels");
        const std::uint32_t size = kInfoHeaderSize + PixelBytes(image) + MaskBytes(image);
        out.push_back(static_cast<unsigned char>(image.width % 256)); // 0 means 256
        out.push_back(static_cast<unsigned char>(image.height % 256));
        out.push_back(0); // no palette
        out.push_back(0); // reserved
        Put16(out, 1); // planes
        Put16(out, 32); // bits per pixel
        Put32(out, size);
        Put32(out, offset);
        offset += size;
    }
    // The pictures must follow in the order of their entries, since the offsets above were summed
    // in that order.
    for (const Image& image : images) {
        PutInfoHeader(out, image, 2 * image.height, PixelBytes(image) + MaskBytes(image));
        PutBgraRowsBottomUp(out, image);
        PutMaskBottomUp(out, image);
    }
    return out;
}

} // namespace artwork
