// Colours and fonts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "classlib/Set.h"
#include "system/Types.h"

// A colour: 0x00BBGGRR for a plain colour, or one of the desktop's own colours below
// (negative values), which the backend takes from its palette.
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindowText = -1;
constexpr TColor clWindow = -2;
constexpr TColor clBtnFace = -3;
constexpr TColor clBtnText = -4;
constexpr TColor clDefault = -5;

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

// Character sets are kept for the description's sake; text is UTF-8 throughout.
// The values are the system's: on Windows they come from its headers.
using TFontCharset = std::uint8_t;
#ifndef _WIN32
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SHIFTJIS_CHARSET = 128;
#endif

// A font description. Height < 0 is the character height in pixels (-12: 12-pixel
// characters), Height > 0 the cell height. The owning control is told of every change.
class TFont {
public:
    TFont() = default;
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    int Height() const { return height_; }
    void SetHeight(int height);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset);

    void Assign(const TFont& other);
    friend bool operator==(const TFont& a, const TFont& b)
    {
        return a.name_ == b.name_ && a.height_ == b.height_ && a.color_ == b.color_ && a.style_ == b.style_
            && a.charset_ == b.charset_;
    }

    std::function<void()> OnChange;

private:
    void Changed();

    std::string name_ = "Arial";
    int height_ = -12;
    TColor color_ = clWindowText;
    TFontStyles style_;
    TFontCharset charset_ = DEFAULT_CHARSET;
};
