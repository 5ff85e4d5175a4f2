#pragma once

#ifdef _WIN32
#error "a window handle is the system's on Windows"
#endif
// What a window behind an HWND offers the system calls. The class layer's forms
// implement it; the system calls only see the handle.
#include "system/Types.h"

struct HWND__ {
    virtual void AcceptDroppedFiles(bool accept) = 0;

protected:
    ~HWND__() = default;
};
