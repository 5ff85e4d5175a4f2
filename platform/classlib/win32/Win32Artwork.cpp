#include "win32/Win32Artwork.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "support/little_endian.h"

namespace {

// The file's bytes from at on, as the little-endian readers take them.
const unsigned char* BytesAt(const std::string& file, std::size_t at)
{
    return reinterpret_cast<const unsigned char*>(file.data() + at);
}

// A 32-bit top-down DIB section of the given size; pixels receives its memory.
HBITMAP CreateSurface(int width, int height, void** pixels)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, pixels, nullptr, 0);
}

} // namespace

std::optional<std::string> ReadProgramResource(const std::string& path)
{
    HRSRC found = FindResourceA(nullptr, path.c_str(), MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (found == nullptr)
        return std::nullopt;
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr)
        return std::nullopt;
    return std::string(static_cast<const char*>(data), SizeofResource(nullptr, found));
}

std::string ArtworkPath(const std::string& imageName, const char* extension)
{
    const std::size_t dot = imageName.rfind('.');
    return "artwork/" + imageName.substr(0, dot) + extension;
}

void Bitmap::Draw(HDC dc, int sourceLeft, int sourceWidth, const RECT& target, BYTE opacity) const
{
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, handle_);
    const BLENDFUNCTION blend {AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
    AlphaBlend(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, source, sourceLeft,
        0, sourceWidth, height_, blend);
    SelectObject(source, old);
    DeleteDC(source);
}

// A BMP file: its info header follows the 14-byte file header; 32-bit pixels keep
// their alpha, other depths are converted by the system and made opaque.
std::unique_ptr<Bitmap> LoadArtworkBitmap(const std::string& imageName)
{
    const auto file = ReadProgramResource(ArtworkPath(imageName, ".bmp"));
    if (!file || file->size() < 54 || file->compare(0, 2, "BM") != 0)
        return nullptr;
    const std::uint32_t offset = support::readLe32(BytesAt(*file, 10));
    const auto* info = reinterpret_cast<const BITMAPINFO*>(file->data() + 14);
    const int width = static_cast<int>(support::readLe32(BytesAt(*file, 18)));
    const int signedHeight = static_cast<std::int32_t>(support::readLe32(BytesAt(*file, 22)));
    const int height = std::abs(signedHeight);
    const int bits = support::readLe16(BytesAt(*file, 28));
    if (width <= 0 || height == 0 || offset >= file->size())
        return nullptr;
    void* pixels = nullptr;
    HBITMAP handle = CreateSurface(width, height, &pixels);
    if (handle == nullptr)
        return nullptr;
    auto* out = static_cast<std::uint8_t*>(pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (bits == 32 && offset + rowBytes * static_cast<std::size_t>(height) <= file->size()) {
        for (int row = 0; row < height; ++row) {
            const int sourceRow = signedHeight > 0 ? height - 1 - row : row;
            std::memcpy(out + rowBytes * static_cast<std::size_t>(row),
                file->data() + offset + rowBytes * static_cast<std::size_t>(sourceRow), rowBytes);
        }
        for (std::size_t i = 0; i < rowBytes * static_cast<std::size_t>(height); i += 4) {
            const unsigned alpha = out[i + 3];
            for (std::size_t c = 0; c < 3; ++c)
                out[i + c] = static_cast<std::uint8_t>(out[i + c] * alpha / 255);
        }
    } else {
        HDC screen = GetDC(nullptr);
        SetDIBits(screen, handle, 0, static_cast<UINT>(height), file->data() + offset, info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        for (std::size_t i = 3; i < rowBytes * static_cast<std::size_t>(height); i += 4)
            out[i] = 255;
    }
    return std::make_unique<Bitmap>(handle, width, height);
}

// An ICO file: a directory of pictures, each a BMP without its file header or a PNG.
HICON LoadArtworkIcon(const std::string& imageName, int size)
{
    const auto file = ReadProgramResource(ArtworkPath(imageName, ".ico"));
    if (!file || file->size() < 6 || support::readLe16(BytesAt(*file, 2)) != 1)
        return nullptr;
    const int count = support::readLe16(BytesAt(*file, 4));
    int best = -1, bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t entry = 6 + static_cast<std::size_t>(i) * 16;
        if (entry + 16 > file->size())
            break;
        const int width
            = static_cast<unsigned char>((*file)[entry]) == 0 ? 256 : static_cast<unsigned char>((*file)[entry]);
        const int distance = std::abs(width - size);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best < 0)
        return nullptr;
    const std::size_t entry = 6 + static_cast<std::size_t>(best) * 16;
    const std::uint32_t bytes = support::readLe32(BytesAt(*file, entry + 8)),
                        offset = support::readLe32(BytesAt(*file, entry + 12));
    if (offset > file->size() || bytes > file->size() - offset)
        return nullptr;
    auto* data = reinterpret_cast<PBYTE>(const_cast<char*>(file->data() + offset));
    return CreateIconFromResourceEx(data, bytes, TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
}
