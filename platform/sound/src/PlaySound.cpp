#include "sound/PlaySound.h"

#include "DefaultSound.h"
#include "SoundLog.h"
#include "SoundOutput.h"
#include "SoundSeam.h"
#include "WaveFile.h"
#include "support/file_error.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

Q_LOGGING_CATEGORY(lcSound, "chainaroo.sound", QtWarningMsg)

namespace {

// One output for the whole program, owned by the application object so that it
// goes before the audio system does.
sound::SoundOutput* Output()
{
    static QPointer<sound::SoundOutput> output;
    if (!output && QCoreApplication::instance())
        output = new sound::SoundOutput(QCoreApplication::instance());
    return output;
}

// The file's sound, or null (with the reason logged) when it cannot be played.
std::unique_ptr<sound::PcmSound> OpenSoundFile(LPCSTR name)
{
    try {
        return sound::OpenWaveFile(name);
    } catch (const support::FileError& error) {
        qCInfo(lcSound) << error.what();
        return nullptr;
    }
}

} // namespace

BOOL sndPlaySoundA(LPCSTR name, UINT flags)
{
    if (const SoundPlayer& player = sound::PlayerForTesting())
        return player(name, flags);

    sound::SoundOutput* output = Output();
    if (!output)
        return FALSE;
    if (!name) {
        output->Stop();
        return TRUE;
    }
    using Outcome = sound::SoundOutput::Outcome;
    std::unique_ptr<sound::PcmSound> sound = OpenSoundFile(name);
    const Outcome outcome = sound ? output->Play(std::move(sound)) : Outcome::Unplayable;
    if (outcome == Outcome::Playing)
        return TRUE;
    if (outcome == Outcome::Unplayable && !(flags & SND_NODEFAULT))
        output->Play(sound::DefaultSound());
    else
        output->Stop();
    return FALSE;
}
