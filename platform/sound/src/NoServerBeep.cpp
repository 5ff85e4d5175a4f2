/*
 * Keeps one beep pointer for the whole process; while it is null, ringing does nothing.
 */
#include "sound/NoServerBeep.h"

#include "Beep.h"

namespace sound {

namespace {
void (*&Installed())()
{
    static void (*beep)() = nullptr;
    return beep;
}
} // namespace

void RingNoServerBeep()
{
    if (void (*beep)() = Installed())
        beep();
}

} // namespace sound

void SetNoServerBeep(void (*beep)())
{
    sound::Installed() = beep;
}
