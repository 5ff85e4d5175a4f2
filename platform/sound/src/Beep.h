// Where sndPlaySoundA rings the beep the window program handed in.
#pragma once

namespace sound {

// Rings the beep set by SetNoServerBeep, if any.
void RingNoServerBeep();

} // namespace sound
