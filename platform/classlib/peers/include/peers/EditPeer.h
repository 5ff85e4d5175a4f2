#pragma once

#include <functional>
#include <string>

#include "peers/ControlPeer.h"

struct EditCallbacks {
    std::function<void()> Changed; // the text changed, by the user or by SetText
};

class EditPeer : public ControlPeer {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};
