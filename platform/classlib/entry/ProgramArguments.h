// The arguments main() was given, kept for the toolkit and for ParamStr
// (classlib/Params.h). Windows keeps its command line itself: nothing is kept there.
//
// The toolkit starts from the very argc and argv kept here and takes its own
// options out of them in place, so ParamStr sees the program's arguments only.
#pragma once

// Keeps main()'s own argc and argv (they live as long as the program); the entry
// calls it before WinMain.
void KeepProgramArguments(int& argc, char** argv);

// The kept arguments. A program that did not start through the entry (a test
// program) gets its name alone.
int& KeptArgumentCount();
char** KeptArguments();
