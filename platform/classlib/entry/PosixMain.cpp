// main() for programs written against the class library where the C runtime has
// no WinMain of its own to call: keeps the arguments for the toolkit and ParamStr,
// runs WinMain with them joined into its command line, then ends the program while
// everything it uses is still there.
#include <string>

#include "ProgramArguments.h"
#include "ProgramEnd.h"
#include "classlib/EntryPoint.h"

int main(int argc, char** argv)
{
    KeepProgramArguments(argc, argv);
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
