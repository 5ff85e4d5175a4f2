/*
 * A toggle from the peer and a change by the program both store the state before Click, so OnClick
 * reads the new value.
 */
#include "classlib/CheckBox.h"

#include "peers/WidgetSet.h"

TCheckBox::TCheckBox(TComponent* Owner) : TWinControl(Owner)
{
    AttachPeer(CurrentWidgetSet().CreateCheckBox({.Toggled = [this](bool checked) {
        RunFromLoop([this, checked] {
            checked_ = checked;
            Click();
        });
    }}));
}

CheckBoxPeer& TCheckBox::peer() const
{
    return static_cast<CheckBoxPeer&>(*Peer());
}

void TCheckBox::SetChecked(bool checked)
{
    // Setting the same value again must not run OnClick.
    if (checked == checked_)
        return;
    checked_ = checked;
    peer().SetChecked(checked);
    Click();
}

void TCheckBox::AppearanceChanged()
{
    peer().SetCaption(Caption());
}
