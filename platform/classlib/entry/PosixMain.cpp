// main() for programs written against the class library where the C runtime has
// no WinMain of its own to call: runs WinMain with the arguments joined into its
// command line, then ends the program while everything it uses is still there.
#include <string>

#include "ProgramEnd.h"
#include "classlib/EntryPoint.h"

int main(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    const int exitCode = WinMain(nullptr, nullptr, commandLine.data(), 1);
    EndProgram();
    return exitCode;
}
