// TImage: a picture from the artwork resources, shown at its own size from the top
// left corner, or stretched to fill the control (Stretch).
// State: picture name and Stretch live here; the backend's ImagePeer draws them.
#pragma once

#include <string>

#include "classlib/Control.h"

class ImagePeer;

class TImage : public TControl {
public:
    explicit TImage(TComponent* Owner);

    const std::string& Picture() const { return picture_; }
    void SetPicture(const std::string& imageName);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

private:
    ImagePeer& peer() const;

    std::string picture_;
    bool stretch_ = false;
};
