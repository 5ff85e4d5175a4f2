/*
 * Passes a bevel's shape and style to the backend together.
 */
#pragma once

#include "classlib/Bevel.h"
#include "peers/ControlPeer.h"

class BevelPeer : public ControlPeer {
public:
    virtual void SetShape(TBevelShape shape, TBevelStyle style) = 0;
};
