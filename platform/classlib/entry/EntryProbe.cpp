// A program with the class library's entry but without the class library: it
// shows the order in which the entry runs WinMain, the program's end and the
// runtime's destruction of static objects, what WinMain is given and what
// ParamStr reads.
#include <cstdio>
#include <string>

#include "ProgramEnd.h"
#include "classlib/EntryPoint.h"
#include "classlib/Params.h"

namespace {
struct StaticObject {
    ~StaticObject() { std::printf("static objects destroyed\n"); }
} staticObject;
} // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previousInstance*/, LPSTR commandLine, int /*showCommand*/)
{
    std::string params;
    for (int i = 1; i <= ParamCount(); ++i)
        params += (i > 1 ? "|" : "") + ParamStr(i);
    std::printf("WinMain [%s] params [%s]\n", commandLine, params.c_str());
    return 3;
}

void EndProgram()
{
    std::printf("program ended\n");
}
