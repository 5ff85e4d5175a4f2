// The sound played in place of a file that cannot be played.
#pragma once

#include <memory>

#include "PcmSound.h"

namespace sound {

// A short beep, made here so that it sounds the same on every desktop and
// goes through the same device as the files.
std::unique_ptr<PcmSound> DefaultSound();

} // namespace sound
