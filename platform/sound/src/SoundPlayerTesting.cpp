/*
 * Holds one process-wide player; each swap returns the one before, which the recorder puts back
 * when destroyed.
 */
#include "sound/SoundPlayerTesting.h"

#include "SoundSeam.h"

#include <utility>

namespace sound {

namespace {
SoundPlayer& Installed()
{
    static SoundPlayer player;
    return player;
}
} // namespace

const SoundPlayer& PlayerForTesting()
{
    return Installed();
}

} // namespace sound

SoundPlayer SetSoundPlayerForTesting(SoundPlayer player)
{
    return std::exchange(sound::Installed(), std::move(player));
}

// The installed player captures this, so nested recorders must be destroyed in reverse order.
SoundCallRecorder::SoundCallRecorder(BOOL result)
    : replaced_(SetSoundPlayerForTesting([this, result](LPCSTR name, UINT flags) {
          // A null name is recorded as nullopt, distinct from "".
          calls_.push_back({name ? std::optional<std::string>(name) : std::nullopt, flags});
          return result;
      }))
{
}

SoundCallRecorder::~SoundCallRecorder()
{
    SetSoundPlayerForTesting(std::move(replaced_));
}
