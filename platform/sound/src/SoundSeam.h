// Where sndPlaySoundA finds the player a test put in its place.
#pragma once

#include "sound/SoundPlayerTesting.h"

namespace sound {

// The player set by SetSoundPlayerForTesting, empty for real playback.
const SoundPlayer& PlayerForTesting();

} // namespace sound
