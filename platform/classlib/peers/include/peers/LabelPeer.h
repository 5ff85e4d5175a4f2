#pragma once

#include <string>
#include <utility>

#include "peers/ControlPeer.h"

class LabelPeer : public ControlPeer {
public:
    // text is shown as it stands; accelIndex >= 0 underlines the byte at that index.
    virtual void SetText(const std::string& text, int accelIndex) = 0;
    // Width and height the text needs in the label's font.
    virtual std::pair<int, int> TextSize() const = 0;
    // The control the label names (null: none). (On Windows a screen reader names a
    // control by the label placed before it, and the backend need not be told.)
    virtual void SetFocusControl(ControlPeer* /*control*/) { }
};
