#pragma once

#include <functional>
#include <string>

#include "classlib/Buttons.h"
#include "peers/ControlPeer.h"

struct ButtonCallbacks {
    std::function<void()> Clicked;
};

class ButtonPeer : public ControlPeer {
public:
    // An ampersand marks the access key; "&&" is one ampersand.
    virtual void SetCaption(const std::string& caption) = 0;
    // imageName empty: no picture. numGlyphs 2: normal and disabled side by side.
    virtual void SetGlyph(const std::string& imageName, int numGlyphs) = 0;
    // The style's stock picture for kind (bkOK: the OK mark); bkCustom: none.
    virtual void SetStockGlyph(TBitBtnKind kind) = 0;
    // The form's default button, which Enter clicks, is marked as such. (A backend
    // whose system marks the default button itself ignores it.)
    virtual void SetDefault(bool /*isDefault*/) { }
};
