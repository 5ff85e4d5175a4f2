// How the main window's commands tell the user that something failed: the
// application's message box, captioned with the program's title, error icon.
#pragma once

#include <string>

#include "classlib/Application.h"

inline void ReportFailure(const std::string& message)
{
    Application->MessageBox(message, Application->Title(), MB_OK | MB_ICONERROR);
}
