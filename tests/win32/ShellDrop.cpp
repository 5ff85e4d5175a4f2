/*
 * Packs the names and their record into one global memory block, whose handle serves as the HDROP.
 */
#include "ShellDrop.h"

#include <algorithm>

// After <windows.h>: the shell's drop record.
#include <shlobj.h>

HDROP MakeShellDrop(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += name + '\0';
    list += '\0';
    // GHND zeroes the record's remaining fields and makes the block movable, hence the lock while
    // writing.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size());
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    std::copy(list.begin(), list.end(), reinterpret_cast<char*>(drop + 1));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}
