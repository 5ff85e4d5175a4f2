// The end of a program written against the class library, run by its entry as
// soon as WinMain has returned (PosixMain.cpp, WinMainEntry.cpp).
#pragma once

// Destroys the application's forms while the backend still runs, then the backend.
void EndProgram();
