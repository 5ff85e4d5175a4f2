/*
 * Reads artwork from the program's resources and makes GDI bitmaps and icons of it. Both loaders
 * go the same way: ArtworkPath gives the resource's name, ReadProgramResource copies its bytes,
 * the headers are checked against the length, and only then is a handle created. A resource that
 * is not there gives an empty result, while a malformed one throws with its path. BytesAt checks
 * no bounds, so each size test has to stay ahead of the reads it covers.
 */
#include "win32/Win32Artwork.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "classlib/Exceptions.h"
#include "support/little_endian.h"

namespace {

// The file's bytes from at on, as the little-endian readers take them.
const unsigned char* BytesAt(const std::string& file, std::size_t at)
{
    return reinterpret_cast<const unsigned char*>(file.data() + at);
}

[[noreturn]] void ThrowMalformed(const std::string& path, const char* reason)
{
    throw Exception(path + ": " + reason);
}

// A 32-bit top-down DIB section of the given size; pixels receives its memory.
HBITMAP CreateSurface(int width, int height, void** pixels)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down, the order in which LoadArtworkBitmap
    // fills them.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The memory behind pixels belongs to the bitmap and goes when the handle is deleted.
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, pixels, nullptr, 0);
}

} // namespace

std::optional<std::string> ReadProgramResource(const std::string& path)
{
    // A null module means the program's own executable.
    HRSRC found = FindResourceA(nullptr, path.c_str(), RT_RCDATA);
    if (found == nullptr)
        return std::nullopt;
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr)
        return std::nullopt;
    // Copied by length, not as a C string, because the data may hold zero bytes. The resource
    // memory itself belongs to the module and is not freed.
    return std::string(static_cast<const char*>(data), SizeofResource(nullptr, found));
}

std::string ArtworkPath(const std::string& imageName, const char* extension)
{
    const std::size_t dot = imageName.rfind('.');
    // Only the last extension is replaced: "play.xpm" has its dot at 4 and gives
    // "artwork/play.bmp". Without a dot, rfind gives npos and substr keeps the whole name.
    return "artwork/" + imageName.substr(0, dot) + extension;
}

void Bitmap::Draw(HDC dc, int sourceLeft, int sourceWidth, const RECT& target, BYTE opacity) const
{
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, handle_);
    // AC_SRC_ALPHA expects colours already multiplied by their alpha; opacity then fades the whole
    // picture on top of that.
    const BLENDFUNCTION blend {AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
    AlphaBlend(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, source, sourceLeft,
        0, sourceWidth, height_, blend);
    // The bitmap has to leave the DC before the DC is deleted: while selected it could not be
    // deleted or selected into another DC.
    SelectObject(source, old);
    DeleteDC(source);
}

// A BMP file as the build makes it: a 32-bit BI_RGB picture whose alpha is kept, its
// info header after the 14-byte file header.
std::unique_ptr<Bitmap> LoadArtworkBitmap(const std::string& imageName)
{
    const std::string path = ArtworkPath(imageName, ".bmp");
    const auto file = ReadProgramResource(path);
    if (!file)
        return nullptr;
    // 54 bytes are the file header's 14 and the info header's 40, which cover every fixed offset
    // read below.
    if (file->size() < 54 || file->compare(0, 2, "BM") != 0)
        ThrowMalformed(path, "not a BMP file");
    if (support::readLe16(BytesAt(*file, 28)) != 32 || support::readLe32(BytesAt(*file, 30)) != BI_RGB)
        ThrowMalformed(path, "not a 32-bit BMP");
    const std::uint32_t offset = support::readLe32(BytesAt(*file, 10));
    const auto width = static_cast<std::int32_t>(support::readLe32(BytesAt(*file, 18)));
    const auto signedHeight = static_cast<std::int32_t>(support::readLe32(BytesAt(*file, 22)));
    // Negated as unsigned, since the lowest 32-bit value has no positive signed counterpart.
    const std::uint32_t height
        = signedHeight < 0 ? 0U - static_cast<std::uint32_t>(signedHeight) : static_cast<std::uint32_t>(signedHeight);
    if (width <= 0 || height == 0)
        ThrowMalformed(path, "no picture in it");
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * 4;
    // Dividing avoids a product that could overflow, and testing offset first keeps the
    // subtraction from wrapping. A 10 by 10 picture at offset 54 needs 454 bytes: 400 / 10 is the
    // 40 bytes of a row, but one byte less gives 39 and fails.
    if (offset > file->size() || rowBytes > (file->size() - offset) / height)
        ThrowMalformed(path, "its pixels are cut short");
    // Within the file, so within size_t.
    const auto rowSize = static_cast<std::size_t>(rowBytes);
    const std::size_t pixelSize = rowSize * height;
    void* pixels = nullptr;
    HBITMAP handle = CreateSurface(width, static_cast<int>(height), &pixels);
    if (handle == nullptr)
        ThrowMalformed(path, "no bitmap of its size could be made");
    auto* out = static_cast<std::uint8_t*>(pixels);
    for (std::uint32_t row = 0; row < height; ++row) {
        // A positive height means the file stores its bottom row first: with 3 rows, surface row 0
        // comes from source row 2.
        const std::uint32_t sourceRow = signedHeight > 0 ? height - 1 - row : row;
        std::memcpy(out + rowSize * row, file->data() + offset + rowSize * sourceRow, rowSize);
    }
    // Multiplies the three colour bytes by alpha, as Draw needs them: 200 at alpha 128 becomes
    // 100. The alpha byte stays.
    for (std::size_t i = 0; i < pixelSize; i += 4) {
        const unsigned alpha = out[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            out[i + c] = static_cast<std::uint8_t>(out[i + c] * alpha / 255);
    }
    // The Bitmap owns the handle from here on and deletes it in its destructor.
    return std::make_unique<Bitmap>(handle, width, static_cast<int>(height));
}

namespace {

// An ICO file: a directory of pictures, each a BMP without its file header or a PNG;
// the picture whose width is nearest to size.
HICON IconOfSize(const std::string& path, const std::string& file, int size)
{
    if (file.size() < 6 || support::readLe16(BytesAt(file, 2)) != 1)
        ThrowMalformed(path, "not an icon file");
    const int count = support::readLe16(BytesAt(file, 4));
    if (count == 0)
        ThrowMalformed(path, "no picture in it");
    if (6 + static_cast<std::size_t>(count) * 16 > file.size())
        ThrowMalformed(path, "its directory is cut short");
    int best = -1, bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        const auto width = static_cast<unsigned char>(file[6 + static_cast<std::size_t>(i) * 16]);
        // The width is one byte, in which 0 stands for 256. On a tie the earlier picture stays:
        // for size 40, widths 32 and 48 are both 8 away, and the first listed wins.
        const int distance = std::abs((width == 0 ? 256 : width) - size);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    const std::size_t entry = 6 + static_cast<std::size_t>(best) * 16;
    const std::uint32_t bytes = support::readLe32(BytesAt(file, entry + 8));
    const std::uint32_t offset = support::readLe32(BytesAt(file, entry + 12));
    if (offset > file.size() || bytes > file.size() - offset)
        ThrowMalformed(path, "a picture is cut short");
    auto* data = reinterpret_cast<PBYTE>(const_cast<char*>(file.data() + offset));
    // Asks for size by size, so a picture of another width is scaled to it.
    HICON icon = CreateIconFromResourceEx(data, bytes, TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
    if (icon == nullptr)
        ThrowMalformed(path, "a picture could not be read");
    return icon;
}

} // namespace

// On success both handles pass to the caller, which has to destroy them.
ArtworkIcons LoadArtworkIcons(const std::string& imageName, int bigSize, int smallSize)
{
    const std::string path = ArtworkPath(imageName, ".ico");
    const auto file = ReadProgramResource(path);
    if (!file)
        return {};
    HICON bigIcon = IconOfSize(path, *file, bigSize);
    try {
        return {bigIcon, IconOfSize(path, *file, smallSize)};
    } catch (...) {
        // The big icon exists already when the small one fails, and no one else holds its handle.
        DestroyIcon(bigIcon);
        throw;
    }
}
