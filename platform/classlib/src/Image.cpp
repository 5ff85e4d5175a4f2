/*
 * Sends picture name and stretch flag to the peer together, so the two can be set in either order.
 */
#include "classlib/Image.h"

#include "peers/WidgetSet.h"

TImage::TImage(TComponent* Owner) : TControl(Owner)
{
    AttachPeer(CurrentWidgetSet().CreateImage());
}

ImagePeer& TImage::peer() const
{
    return static_cast<ImagePeer&>(*Peer());
}

void TImage::SetPicture(const std::string& imageName)
{
    picture_ = imageName;
    peer().SetPicture(picture_, stretch_);
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    peer().SetPicture(picture_, stretch_);
}
