// main() for programs written against the class library: runs WinMain, then destroys
// the forms while the backend still runs, then the backend.
#include <string>

#include "classlib/Application.h"
#include "classlib/EntryPoint.h"
#include "peers/WidgetSet.h"

int main(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    const int exitCode = WinMain(nullptr, nullptr, commandLine.data(), 1);
    Application->DestroyComponents();
    ReleaseWidgetSet();
    return exitCode;
}
