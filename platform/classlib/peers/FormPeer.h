#pragma once
#include <functional>
#include <string>
#include <vector>

#include "classlib/Form.h"
#include "peers/ControlPeer.h"

struct FormCallbacks {
    std::function<void()> CloseRequested; // the desktop asks to close the window
    std::function<void()> EnterPressed; // Enter reached the form unhandled
    std::function<void(std::vector<std::string>)> FilesDropped; // the paths as bytes, in order
};

class FormPeer : public ControlPeer {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    // Border style and icons: resizing, title bar buttons, system menu.
    virtual void SetBorder(TBorderStyle style, TBorderIcons icons) = 0;
    virtual void SetIcon(const std::string& imageName) = 0;
    virtual void SetAcceptDrops(bool accept) = 0;
    // The order in which Tab moves between the given child controls.
    virtual void SetTabChain(const std::vector<ControlPeer*>& chain) = 0;
};
