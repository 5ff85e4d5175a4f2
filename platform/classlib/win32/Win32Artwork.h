// The program's resources as the Windows build holds them: RCDATA named by their path
// below the resource root ("forms/StrandleU.dfm"). An image named "play.xpm" in a form
// description is the 32-bit bitmap with alpha "artwork/play.bmp"; an icon named
// "program-icon.xpm" is "artwork/program-icon.ico".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "system/WindowsHeaders.h"

std::optional<std::string> ReadProgramResource(const std::string& path);
// The resource path of an image name with the given extension (".bmp", ".ico").
std::string ArtworkPath(const std::string& imageName, const char* extension);

// A bitmap with premultiplied alpha, ready for AlphaBlend.
class Bitmap {
public:
    Bitmap(HBITMAP handle, int width, int height) : handle_(handle), width_(width), height_(height) { }
    ~Bitmap() { DeleteObject(handle_); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Draws the part from sourceLeft, sourceWidth wide, into target, with the given
    // opacity (255: as it is).
    void Draw(HDC dc, int sourceLeft, int sourceWidth, const RECT& target, BYTE opacity = 255) const;

private:
    HBITMAP handle_;
    int width_, height_;
};

// The artwork bitmap of an image name, or null when there is none; a resource that is
// not a complete 32-bit BMP throws Exception naming it and the reason.
std::unique_ptr<Bitmap> LoadArtworkBitmap(const std::string& imageName);
// The artwork icon of an image name in two sizes, each the picture nearest to it, from
// one reading of the file; both null when there is none. A malformed icon file throws
// Exception as above.
struct ArtworkIcons {
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};
ArtworkIcons LoadArtworkIcons(const std::string& imageName, int bigSize, int smallSize);
