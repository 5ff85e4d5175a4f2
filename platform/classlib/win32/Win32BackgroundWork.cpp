// Work off the windows' thread: the window thread waits for the work's end and for
// messages at once (MsgWaitForMultipleObjectsEx), so the windows are painted while
// the work runs; the loop drops the user's input to them, which neither acts now
// nor waits in the queue to act afterwards. The work's end is an event object, not
// a posted message: a modal loop of the system's (a window dragged by its title
// bar) would take a posted message, and the wait would never end.
#include "win32/Win32BackgroundWork.h"

#include <memory>
#include <system_error>
#include <thread>

bool IsUserInput(const MSG& message)
{
    const UINT id = message.message;
    if (id >= WM_KEYFIRST && id <= WM_KEYLAST)
        return !(id == WM_SYSKEYDOWN && message.wParam == VK_F4);
    if (id >= WM_MOUSEFIRST && id <= WM_MOUSELAST)
        return true;
    if (id >= WM_NCMOUSEMOVE && id <= WM_NCXBUTTONDBLCLK)
        return message.hwnd != nullptr && (GetWindowLongPtrW(message.hwnd, GWL_STYLE) & WS_CHILD) != 0;
    return id == WM_DROPFILES;
}

void DropUserInput(const MSG& message)
{
    if (message.message == WM_DROPFILES)
        DragFinish(reinterpret_cast<HDROP>(message.wParam));
}

void RunBesideMessageLoop(const std::function<void()>& work, const std::function<void()>& handleMessages)
{
    const std::unique_ptr<void, decltype(&CloseHandle)> ended(CreateEventW(nullptr, TRUE, FALSE, nullptr), CloseHandle);
    if (!ended)
        throw std::system_error(
            static_cast<int>(GetLastError()), std::system_category(), "cannot start the work beside the window");
    HANDLE endedHandle = ended.get();
    std::thread worker([&work, endedHandle] {
        work();
        SetEvent(endedHandle);
    });
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjectsEx(1, &endedHandle, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken != WAIT_OBJECT_0 + 1)
            break; // ended (or the wait failed: the join below waits then)
        handleMessages();
    }
    worker.join();
    handleMessages();
}
