/*
 * Stores font properties and calls OnChange after each set, even when the value is the same as
 * before.
 */
#include "classlib/Graphics.h"

void TFont::SetName(const std::string& name)
{
    name_ = name;
    Changed();
}
void TFont::SetHeight(int height)
{
    height_ = height;
    Changed();
}
void TFont::SetColor(TColor color)
{
    color_ = color;
    Changed();
}
void TFont::SetStyle(TFontStyles style)
{
    style_ = style;
    Changed();
}
void TFont::SetCharset(TFontCharset charset)
{
    charset_ = charset;
    Changed();
}

// Copies the properties but not OnChange, which belongs to the holder of this font, and reports
// one change for all of them.
void TFont::Assign(const TFont& other)
{
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    charset_ = other.charset_;
    Changed();
}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}
