// The tests' stand-in for the player: a program that links the recording player
// (the `sound_recording` library, tests/support) in place of the product's `sound`
// has an sndPlaySoundA that plays nothing and hands every call to the player the
// test sets, so a test can see which file the program asked to play, with which
// flags, without a sound device.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "system/Types.h"

using SoundPlayer = std::function<BOOL(LPCSTR name, UINT flags)>;

// Sends every later sndPlaySoundA call to `player` and returns the player it
// replaces. With no player set (an empty function) a call plays nothing and
// answers FALSE, as where no sound can be played.
SoundPlayer SetSoundPlayerForTesting(SoundPlayer player);

// One sndPlaySoundA call: the name as given (nullopt for a null name) and the flags.
struct SoundCall {
    std::optional<std::string> Name;
    UINT Flags = 0;
    bool operator==(const SoundCall&) const = default;
};

// Records every sndPlaySoundA call while it lives (each answered with
// `result`) and plays nothing; on destruction the player it replaced is back.
class SoundCallRecorder {
public:
    explicit SoundCallRecorder(BOOL result = TRUE);
    ~SoundCallRecorder();
    SoundCallRecorder(const SoundCallRecorder&) = delete;
    SoundCallRecorder& operator=(const SoundCallRecorder&) = delete;

    const std::vector<SoundCall>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

private:
    std::vector<SoundCall> calls_;
    SoundPlayer replaced_;
};
