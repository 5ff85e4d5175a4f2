// TCheckBox: a box with a caption that the user checks and unchecks.
// State: the checked flag lives here; the backend's CheckBoxPeer shows it and reports
// the user's toggles. OnClick runs after every change of state, by the user or by
// SetChecked (not while the form is loading).
#pragma once

#include "classlib/Control.h"

class CheckBoxPeer;

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* Owner);

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

private:
    CheckBoxPeer& peer() const;
    void AppearanceChanged() override;

    bool checked_ = false;
};
