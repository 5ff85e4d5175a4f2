/*
 * Names the picture to show and whether to stretch it.
 */
#pragma once

#include <string>

#include "peers/ControlPeer.h"

class ImagePeer : public ControlPeer {
public:
    virtual void SetPicture(const std::string& imageName, bool stretch) = 0;
};
