// TBevel: a lowered or raised line or frame, drawn on its parent.
// State: shape and style live here; the backend's BevelPeer draws them.
#pragma once

#include "classlib/Control.h"

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class BevelPeer;

class TBevel : public TControl {
public:
    explicit TBevel(TComponent* Owner);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

private:
    BevelPeer& peer() const;

    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};
