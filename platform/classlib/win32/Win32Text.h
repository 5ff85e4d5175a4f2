// Text between the class layer and the system: the class layer's captions are UTF-8;
// paths are the system's 8-bit code page, which the program's manifest makes UTF-8.
#pragma once

#include <string>

// UTF-8 to the system's wide characters, for captions drawn or set through the wide calls.
std::wstring Widen(const std::string& utf8);
// A caption as the system's 8-bit calls take it (the code page of the process).
std::string ToCodePage(const std::string& utf8);
// A path in the code page of the process to wide characters: drawn with the wide
// calls, as GDI's 8-bit calls follow the font's code page, not the process's.
std::wstring WidenCodePage(const std::string& text);
// A caption with its access key: "&" before the byte at accelIndex, every other "&"
// doubled (accelIndex < 0: none).
std::string WithAccessKey(const std::string& text, int accelIndex);
