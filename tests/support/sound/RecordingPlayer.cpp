// sndPlaySoundA for the tests: linked as objects into a test program, it is
// defined before the linker looks in the product's `sound` archive, so the
// product's player (and its sound server connection) is never linked in.
#include <utility>

#include "sound/PlaySound.h"
#include "testsupport/SoundPlayerTesting.h"

namespace {
SoundPlayer& Installed()
{
    static SoundPlayer player;
    return player;
}
} // namespace

BOOL sndPlaySoundA(LPCSTR name, UINT flags)
{
    if (const SoundPlayer& player = Installed())
        return player(name, flags);
    return FALSE;
}

SoundPlayer SetSoundPlayerForTesting(SoundPlayer player)
{
    return std::exchange(Installed(), std::move(player));
}

SoundCallRecorder::SoundCallRecorder(BOOL result)
    : replaced_(SetSoundPlayerForTesting([this, result](LPCSTR name, UINT flags) {
          calls_.push_back({name ? std::optional<std::string>(name) : std::nullopt, flags});
          return result;
      }))
{
}

SoundCallRecorder::~SoundCallRecorder()
{
    SetSoundPlayerForTesting(std::move(replaced_));
}
