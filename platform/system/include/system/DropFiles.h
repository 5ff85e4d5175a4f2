#pragma once

#ifdef _WIN32
#error "the system makes the drop handle on Windows"
#endif
// The object behind an HDROP: the names of one drop, made by the class layer when
// the desktop drops files on a window and kept alive until its message returns.
#include <string>
#include <vector>

#include "system/Types.h"

struct HDROP__ {
    explicit HDROP__(std::vector<std::string> names) : Names(std::move(names)) { }

    std::vector<std::string> Names; // local 8-bit paths, in the desktop's order
    bool Finished = false; // set by DragFinish
};
