// Small XPM pictures with a transparent colour, shared by the converter's tests.
#pragma once

#include <string>

namespace fixtures {

// 3 by 2, two characters per pixel, every colour notation; the comment holds a
// quoted string that is not part of the picture.
//   row 1: red (#F00)       transparent     green (#00FF00)
//   row 2: blue (16-bit)    transparent     white (#FFFFFF)
inline const std::string kSmallXpm = R"(/* XPM */
/* "not a picture line" */
static const char *small[] = {
"3 2 5 2",
".. c None",
"r  c #F00",
"g  s green c #00FF00",
"b  c #00000000FFFF",
"ww c #FFFFFF",
"r ..g ",
"b ..ww"
};
)";

} // namespace fixtures
