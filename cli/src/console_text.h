// Text on a Windows console. The program's messages are UTF-8, the code page
// the program runs in; a console shows its bytes in its own code page instead
// (an OEM one, 437 or 850 most often), and a name in Japanese came out as
// Latin mojibake. Text for a console goes to it as wide characters.
#pragma once

namespace strandle {

#ifdef _WIN32
// From now on, std::cout and std::cerr write to a console as wide characters
// when they are one; a file or a pipe still gets the UTF-8 bytes unchanged.
void showTextOnConsole();
#else
// A terminal here takes the bytes as they are.
inline void showTextOnConsole()
{
}
#endif

} // namespace strandle
