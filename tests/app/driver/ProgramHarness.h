// Runs test code inside the running program: WinMain starts it exactly as the
// program starts (application object, three windows, main window shown), the code
// runs from its message loop, then the main window is closed, which ends the loop.
// Each backend of the driver implements it.
#pragma once

#include <functional>
#include <string>

// Starts from an empty working directory, so nothing can lean on the current
// directory. Returns body's result, or 1 when WinMain does not return 0.
int RunInsideProgram(int argc, char** argv, const std::function<int()>& body);

// The directory holding the running executable, with its trailing separator.
std::string ExecutableDirectory();
