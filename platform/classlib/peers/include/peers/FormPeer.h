#pragma once

#include <functional>
#include <string>
#include <vector>

#include "classlib/Form.h"
#include "peers/ControlPeer.h"
#include "system/Messages.h"

struct FormCallbacks {
    std::function<void()> CloseRequested; // the desktop asks to close the window
    std::function<void()> EnterPressed; // Enter reached the form unhandled
    std::function<void()> EscapePressed; // Escape reached the form unhandled
    // A window message the class library has no event of its own for (files dropped
    // on the form: WM_DROPFILES), for the form's Dispatch.
    std::function<void(TMessage&)> MessageArrived;
};

class FormPeer : public ControlPeer {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    // Border style and icons: resizing, title bar buttons, system menu.
    virtual void SetBorder(TBorderStyle style, TBorderIcons icons) = 0;
    virtual void SetIcon(const std::string& imageName) = 0;
    // The order in which Tab moves between the given child controls.
    virtual void SetTabChain(const std::vector<ControlPeer*>& chain) = 0;
    // The handle the system calls (DragAcceptFiles and the like) know the window by.
    virtual HWND NativeHandle() = 0;
    // What the window is to a screen reader: the main window (a frame) or a secondary
    // window (a dialog), modal while it holds the input the main window is denied. A
    // backend without an interface for screen readers ignores it.
    virtual void SetAccessibleRole(bool /*dialog*/, bool /*modal*/) { }
};
