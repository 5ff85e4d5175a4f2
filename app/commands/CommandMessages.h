// How the main window's commands tell the user that something failed: the
// application's message box, captioned with the program's title, error icon.
#pragma once

#include "classlib/Application.h"

#include <string>

inline void ReportFailure(const std::string& message)
{
    Application->MessageBox(message, Application->Title(), MB_OK | MB_ICONERROR);
}
