/*
 * The text lives in the peer, with no copy here; its changes run OnChange through the
 * application's event handler, except while the control loads.
 */
#include "classlib/Edit.h"

#include "peers/WidgetSet.h"

TEdit::TEdit(TComponent* Owner) : TWinControl(Owner)
{
    AttachPeer(CurrentWidgetSet().CreateEdit({.Changed = [this] {
        if (OnChange && !Loading())
            RunFromLoop([this] { OnChange(this); });
    }}));
}

EditPeer& TEdit::peer() const
{
    return static_cast<EditPeer&>(*Peer());
}

std::string TEdit::Text() const
{
    return peer().Text();
}
void TEdit::SetText(const std::string& text)
{
    peer().SetText(text);
}
