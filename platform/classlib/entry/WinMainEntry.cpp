// On Windows the C runtime calls the program's WinMain itself, with the system's
// instance, command line and show command, and calls exit() when it returns. The
// program is linked with --wrap for WinMain (see CMakeLists.txt), so the runtime's
// call lands here first: the program's WinMain runs, then EndProgram, before exit()
// destroys any static object the backend may still use. That keeps the end the same
// as PosixMain.cpp's on both systems, runs nothing when the program ends with exit()
// from inside its loop, and leaves WinMain's code free of any platform step.
#include "ProgramEnd.h"
#include "classlib/EntryPoint.h"

extern "C" {
// The program's own WinMain, under the name the linker gives it when wrapping.
int WINAPI __real_WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

int WINAPI __wrap_WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand)
{
    const int exitCode = __real_WinMain(instance, previousInstance, commandLine, showCommand);
    EndProgram();
    return exitCode;
}
}
