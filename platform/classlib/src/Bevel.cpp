/*
 * Keeps a bevel's shape and style and sends both to the peer at each change, since the peer takes
 * them in one call.
 */
#include "classlib/Bevel.h"

#include "peers/WidgetSet.h"

TBevel::TBevel(TComponent* Owner) : TControl(Owner)
{
    AttachPeer(CurrentWidgetSet().CreateBevel());
    peer().SetShape(shape_, style_);
}

BevelPeer& TBevel::peer() const
{
    return static_cast<BevelPeer&>(*Peer());
}

void TBevel::SetShape(TBevelShape shape)
{
    shape_ = shape;
    peer().SetShape(shape_, style_);
}

void TBevel::SetStyle(TBevelStyle style)
{
    style_ = style;
    peer().SetShape(shape_, style_);
}
