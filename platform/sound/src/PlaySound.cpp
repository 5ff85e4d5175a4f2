#include "sound/PlaySound.h"

#include <memory>

#include "Beep.h"
#include "DefaultSound.h"
#include "SoundOutput.h"
#include "WaveFile.h"
#include "support/file_error.h"

namespace {

// One output for the program's whole run: its connection to the sound server
// is made at the first sound and kept.
sound::SoundOutput& Output()
{
    static sound::SoundOutput output;
    return output;
}

// The file's sound, or null when it cannot be played. Why is no message of
// the player's: the default sound says it.
std::unique_ptr<sound::PcmSound> OpenSoundFile(LPCSTR name)
{
    try {
        return sound::OpenWaveFile(name);
    } catch (const support::FileError&) {
        return nullptr;
    }
}

} // namespace

BOOL sndPlaySoundA(LPCSTR name, UINT flags)
{
    sound::SoundOutput& output = Output();
    if (!name) {
        output.Stop();
        return TRUE;
    }
    using Outcome = sound::SoundOutput::Outcome;
    std::unique_ptr<sound::PcmSound> sound = OpenSoundFile(name);
    const Outcome outcome = sound ? output.Play(std::move(sound)) : Outcome::Unplayable;
    if (outcome == Outcome::Playing)
        return TRUE;
    if (flags & SND_NODEFAULT)
        output.Stop();
    else if (outcome == Outcome::NoServer || output.Play(sound::DefaultSound()) == Outcome::NoServer)
        sound::RingNoServerBeep();
    return FALSE;
}
