/*
 * Checks the byte layout that EncodeBmp and EncodeIco give a picture, field by field at fixed
 * offsets. Pictures come from ReadXpm or are built in place, are encoded in memory and read back
 * through the little-endian helpers, so no file is touched. The BMP and icon tests share the info
 * header check and the small picture's expected pixels, because both formats hold that header
 * followed by bottom-up colour rows.
 */
#include <array>

#include <gtest/gtest.h>

#include "WindowsImages.h"
#include "small_pictures.h"
#include "support/little_endian.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Nothing here compares the offset with the size, so all four bytes from it must exist. The
// ASSERT_EQ on the total size ends a test before its deeper reads could pass the end.
std::uint32_t At32(const Bytes& bytes, std::size_t offset)
{
    return support::readLe32(bytes.data() + offset);
}

std::uint16_t At16(const Bytes& bytes, std::size_t offset)
{
    return support::readLe16(bytes.data() + offset);
}

Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t size)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
        bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

// The small picture's pixels as B, G, R, A, rows bottom-up (row 2, then row 1).
const Bytes kSmallBgraBottomUp {
    0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, // blue, none, white
    0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, // red, none, green
};

// A BITMAPINFOHEADER of a 32-bit BI_RGB picture at `offset`.
void ExpectInfoHeader(
    const Bytes& bytes, std::size_t offset, std::uint32_t width, std::uint32_t height, std::uint32_t dataSize)
{
    EXPECT_EQ(At32(bytes, offset), 40u) << "header size";
    EXPECT_EQ(At32(bytes, offset + 4), width);
    // A positive height is what marks the rows as bottom-up.
    EXPECT_EQ(At32(bytes, offset + 8), height);
    EXPECT_EQ(At16(bytes, offset + 12), 1u) << "planes";
    EXPECT_EQ(At16(bytes, offset + 14), 32u) << "bits per pixel";
    EXPECT_EQ(At32(bytes, offset + 16), 0u) << "BI_RGB";
    EXPECT_EQ(At32(bytes, offset + 20), dataSize);
    EXPECT_EQ(At32(bytes, offset + 32), 0u) << "no palette";
}

} // namespace

TEST(WindowsImages, BmpHasBothHeadersAndBgraRowsBottomUpWithAlpha)
{
    const Bytes bmp = artwork::EncodeBmp(artwork::ReadXpm(fixtures::kSmallXpm, "small.xpm"));
    // File header, info header, then 3 * 2 pixels of 4 bytes; rows of 4-byte pixels need no
    // padding.
    ASSERT_EQ(bmp.size(), 14u + 40u + 24u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(At32(bmp, 2), bmp.size()) << "file size";
    EXPECT_EQ(At32(bmp, 6), 0u) << "reserved";
    EXPECT_EQ(At32(bmp, 10), 54u) << "pixel offset";
    ExpectInfoHeader(bmp, 14, 3, 2, 24);
    EXPECT_EQ(Slice(bmp, 54, 24), kSmallBgraBottomUp);
}

TEST(WindowsImages, IconHoldsEverySizeWithColoursAndPaddedMask)
{
    // The small picture, and a 33-pixel row whose mask row needs two 32-bit words.
    artwork::Image wide {33, 1, std::vector<std::uint32_t>(33, 0xFF102030)};
    // Pixels 0, 9 and 32 land in mask bytes 0, 1 and 4, so the bit order and the step into the
    // second word both show.
    wide.pixels[0] = 0;
    wide.pixels[9] = 0;
    wide.pixels[32] = 0;
    const std::array images {artwork::ReadXpm(fixtures::kSmallXpm, "small.xpm"), wide};
    const Bytes ico = artwork::EncodeIco(images);

    EXPECT_EQ(At16(ico, 0), 0u) << "reserved";
    EXPECT_EQ(At16(ico, 2), 1u) << "icon";
    EXPECT_EQ(At16(ico, 4), 2u) << "pictures";
    const std::uint32_t smallSize = 40 + 24 + 2 * 4; // colours, then two mask rows of 4 bytes
    const std::uint32_t wideSize = 40 + 33 * 4 + 1 * 8;
    // The 6-byte header and two 16-byte entries put the small picture at 38; its 72 bytes put the
    // wide one at 110, and 180 more end the icon at 290.
    const std::uint32_t smallOffset = 6 + 2 * 16;
    const std::uint32_t wideOffset = smallOffset + smallSize;
    ASSERT_EQ(ico.size(), wideOffset + wideSize);
    const struct {
        std::size_t entry;
        unsigned char width, height;
        std::uint32_t size, offset;
    } entries[] = {{6, 3, 2, smallSize, smallOffset}, {22, 33, 1, wideSize, wideOffset}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        EXPECT_EQ(ico[e.entry], e.width);
        EXPECT_EQ(ico[e.entry + 1], e.height);
        EXPECT_EQ(ico[e.entry + 2], 0u) << "no palette";
        EXPECT_EQ(At16(ico, e.entry + 4), 1u) << "planes";
        EXPECT_EQ(At16(ico, e.entry + 6), 32u) << "bits per pixel";
        EXPECT_EQ(At32(ico, e.entry + 8), e.size);
        EXPECT_EQ(At32(ico, e.entry + 12), e.offset);
    }

    // Each picture's header announces colours and mask together: twice the height.
    ExpectInfoHeader(ico, smallOffset, 3, 4, 24 + 8);
    EXPECT_EQ(Slice(ico, smallOffset + 40, 24), kSmallBgraBottomUp);
    // The mask, bottom-up, 1 where transparent: the middle pixel of both rows.
    EXPECT_EQ(Slice(ico, smallOffset + 64, 8), (Bytes {0x40, 0, 0, 0, 0x40, 0, 0, 0}));

    ExpectInfoHeader(ico, wideOffset, 33, 2, 33 * 4 + 8);
    // The first two pixels: the cleared one, then 0xFF102030 with its lowest byte first.
    EXPECT_EQ(Slice(ico, wideOffset + 40, 8), (Bytes {0, 0, 0, 0, 0x30, 0x20, 0x10, 0xFF}));
    // The leftmost pixel is a byte's highest bit: pixel 0 gives 0x80, pixel 9 gives 0x40 in byte
    // 1, pixel 32 gives 0x80 in byte 4. The last three bytes only pad the row.
    EXPECT_EQ(Slice(ico, wideOffset + 40 + 33 * 4, 8), (Bytes {0x80, 0x40, 0, 0, 0x80, 0, 0, 0}));
}

TEST(WindowsImages, IconRefusesNoPictureAndPicturesOver256Pixels)
{
    EXPECT_THROW(artwork::EncodeIco({}), std::invalid_argument);
    const artwork::Image large {257, 1, std::vector<std::uint32_t>(257, 0)};
    EXPECT_THROW(artwork::EncodeIco(std::span(&large, 1)), std::invalid_argument);
    // 256 is written as 0 in the directory entry.
    const artwork::Image largest {256, 1, std::vector<std::uint32_t>(256, 0)};
    // Byte 6 opens the first directory entry and holds the width, which a single byte cannot carry
    // past 255.
    EXPECT_EQ(artwork::EncodeIco(std::span(&largest, 1))[6], 0u);
}
