// TEdit: a one-line text box.
// State: the text lives in the backend's widget (the user types there); Text() and
// SetText() go through the EditPeer.
#pragma once

#include <string>

#include "classlib/Control.h"

class EditPeer;

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* Owner);

    std::string Text() const;
    void SetText(const std::string& text);

    TNotifyEvent OnChange;

private:
    EditPeer& peer() const;
};
