// On Windows the system plays the file: the call goes to winmm.
#include "sound/PlaySound.h"

#include "Winmm.h"

BOOL sndPlaySoundA(LPCSTR name, UINT flags)
{
    return sound::PlayWithWinmm(name, flags);
}
