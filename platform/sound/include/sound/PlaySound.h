// Playing a WAV file by name: the program's "Play one" command hands a sample's
// path to sndPlaySoundA and goes on while the sound plays.
#pragma once

#include "system/Types.h"

// Return at once and let the sound play on. Playback here is always
// asynchronous; the flag is accepted for the callers that spell it out.
constexpr UINT SND_ASYNC = 0x0001;
// Stay silent when the file cannot be played, instead of the default sound.
constexpr UINT SND_NODEFAULT = 0x0002;

// Plays the WAV file `name` (the bytes of its path, opened as they are) from its
// first sample to its last, cutting off any sound still playing. A null name
// only stops the sound that plays. When the file cannot be read or holds no
// PCM sound, the default sound (a short beep) plays instead, unless `flags`
// holds SND_NODEFAULT. Returns TRUE when the named file plays (or, for a null
// name, when the sound is stopped). Without a sound device nothing plays and it
// returns FALSE, saying nothing.
// Call it from the GUI thread while the application object lives.
BOOL sndPlaySoundA(LPCSTR name, UINT flags);
