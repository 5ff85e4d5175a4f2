/*
 * Answers the file-drop calls from the objects behind the handles: acceptance is passed to the
 * window, while queries read the drop's list of names until it is marked finished.
 */
#include "system/Shell.h"

#include <algorithm>
#include <cstring>

#include "system/DropFiles.h"
#include "system/WindowHandle.h"

namespace {
constexpr UINT kCountQuery = 0xFFFFFFFF;
}

void DragAcceptFiles(HWND window, BOOL accept)
{
    if (window != nullptr)
        window->AcceptDroppedFiles(accept != FALSE);
}

UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size)
{
    if (drop == nullptr || drop->Finished)
        return 0;
    if (index == kCountQuery)
        return static_cast<UINT>(drop->Names.size());
    if (index >= drop->Names.size())
        return 0;
    const std::string& name = drop->Names[index];
    if (buffer == nullptr)
        return static_cast<UINT>(name.size());
    if (size == 0)
        return 0;
    const std::size_t copied = std::min<std::size_t>(name.size(), size - 1);
    std::memcpy(buffer, name.data(), copied);
    buffer[copied] = '\0';
    return static_cast<UINT>(copied);
}

void DragFinish(HDROP drop)
{
    // Only marks the drop; the object stays alive, so a later query can still read the mark.
    if (drop != nullptr)
        drop->Finished = true;
}
