// Pictures in the forms Windows loads from a program's resources: a 32-bit BMP
// file and an icon file with several sizes.
#pragma once

#include <span>
#include <vector>

#include "XpmImage.h"

namespace artwork {

// A BMP file: BITMAPFILEHEADER, BITMAPINFOHEADER (32 bits per pixel, BI_RGB),
// then the rows bottom-up as BGRA. Alpha is 0 where the picture is transparent,
// 255 elsewhere; a transparent pixel is all zero, so it is the same whether the
// reader takes the colours as premultiplied or not.
std::vector<unsigned char> EncodeBmp(const Image& image);

// An icon file (ICONDIR, one ICONDIRENTRY per picture, then each picture as a
// BITMAPINFOHEADER of twice its height, its BGRA rows bottom-up and the AND mask,
// 1 where transparent). Throws std::invalid_argument when there is no picture or
// one is larger than 256 pixels.
std::vector<unsigned char> EncodeIco(std::span<const Image> images);

} // namespace artwork
