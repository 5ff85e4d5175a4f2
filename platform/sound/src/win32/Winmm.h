// The system's sndPlaySoundA (winmm), behind a name of ours: sound/PlaySound.h
// declares the program's sndPlaySoundA, which the system's header declares too,
// so no file sees both.
#pragma once

#include "system/Types.h"

namespace sound {

// Calls winmm's sndPlaySoundA with `name` and `flags` as they are.
BOOL PlayWithWinmm(LPCSTR name, UINT flags);

} // namespace sound
