// The class layer's tests run on the null backend (platform/classlib/null): what the
// layer told a control's peer is read from it, and the user acts through it.
#pragma once

#include "classlib/Control.h"
#include "null/NullWidgetSet.h"

// The null widget set the tests run on (main installs it).
NullWidgetSet& Desktop();

template <class Peer> Peer& PeerOf(const TControl* control)
{
    return NullPeerOf<Peer>(control->Peer());
}

// The message boxes shown since the last call, taken from the null backend's record.
std::vector<MessageBoxRequest> TakeMessageBoxes();
