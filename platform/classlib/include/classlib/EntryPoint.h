#pragma once
// The program's entry point. Link chainaroo_entry: it provides main(), which calls
// WinMain, then destroys the application's forms while the backend still runs, and
// returns WinMain's exit code. The arguments: no instances (null), the command line
// (the program's arguments joined by spaces), show command 1.
#include "system/Types.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
