// On Windows the system plays the file: the call goes to winmm unless a test
// has put its own player in its place.
#include "sound/PlaySound.h"

#include "SoundSeam.h"
#include "Winmm.h"

BOOL sndPlaySoundA(LPCSTR name, UINT flags)
{
    if (const SoundPlayer& player = sound::PlayerForTesting())
        return player(name, flags);
    return sound::PlayWithWinmm(name, flags);
}
