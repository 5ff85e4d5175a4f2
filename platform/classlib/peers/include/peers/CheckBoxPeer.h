/*
 * Carries a check box's caption and state to the backend, and the user's toggles back.
 */
#pragma once

#include <functional>
#include <string>

#include "peers/ControlPeer.h"

struct CheckBoxCallbacks {
    std::function<void(bool checked)> Toggled; // by the user only
};

class CheckBoxPeer : public ControlPeer {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetChecked(bool checked) = 0;
};
