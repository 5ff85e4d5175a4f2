#include "Winmm.h"

#include <mmsystem.h>

// sound/PlaySound.h hands its flags on unchanged.
static_assert(SND_ASYNC == 0x0001 && SND_NODEFAULT == 0x0002);

namespace sound {

BOOL PlayWithWinmm(LPCSTR name, UINT flags)
{
    return ::sndPlaySoundA(name, flags);
}

} // namespace sound
