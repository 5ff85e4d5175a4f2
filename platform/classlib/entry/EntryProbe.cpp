// A program with the class library's entry but without the class library: it
// shows the order in which the entry runs WinMain, the program's end and the
// runtime's destruction of static objects, and what WinMain is given.
#include <cstdio>

#include "ProgramEnd.h"
#include "classlib/EntryPoint.h"

namespace {
struct StaticObject {
    ~StaticObject() { std::printf("static objects destroyed\n"); }
} staticObject;
} // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previousInstance*/, LPSTR commandLine, int /*showCommand*/)
{
    std::printf("WinMain [%s]\n", commandLine);
    return 3;
}

void EndProgram()
{
    std::printf("program ended\n");
}
