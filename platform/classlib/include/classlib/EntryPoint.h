// The program's entry point. Link chainaroo_entry; the program's WinMain runs, then
// the application's forms are destroyed while the backend still runs, then the
// backend, and WinMain's result is the exit code.
//   Windows: the C runtime calls WinMain with the system's instance, command line
//            and show command (the program is a GUI program).
//   Linux:   main() calls it with no instances (null), the program's arguments
//            joined by spaces as the command line, and show command 1.
#pragma once

#include "system/Types.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
