// Playing a WAV file by name: the program's "Play one" command hands a sample's
// path to sndPlaySoundA and goes on while the sound plays.
//
// The program calls this sndPlaySoundA on every system, so that a test program
// can link a recording one in its place (testsupport/SoundPlayerTesting.h). On
// Windows it passes the call on to the system's (winmm), whose header
// <mmsystem.h> declares the same names: a file includes this header or that
// one, never both.
#pragma once

#include "system/Types.h"

#ifdef SND_ASYNC
#error "sound/PlaySound.h and <mmsystem.h> declare the same names: include one of them"
#endif

// Return at once and let the sound play on. Playback off Windows is always
// asynchronous; the flag is accepted for the callers that spell it out.
constexpr UINT SND_ASYNC = 0x0001;
// Stay silent when the file cannot be played, instead of the default sound.
constexpr UINT SND_NODEFAULT = 0x0002;

// Plays the WAV file `name` (the bytes of its path, opened as they are) from its
// first sample to its last, cutting off any sound still playing. A null name
// only stops the sound that plays. When the file cannot be read or holds no
// PCM sound, the default sound (a short beep) plays instead, unless `flags`
// holds SND_NODEFAULT. Returns TRUE when the named file plays (or, for a null
// name, when the sound is stopped). Off Windows it plays on the desktop's sound
// server; where none answers it returns FALSE and rings the beep handed to
// SetNoServerBeep (sound/NoServerBeep.h) in place of the default sound, and
// prints nothing. The file is read as it plays, a piece at a time, so a sound
// of any length starts at once. Off Windows, memory running out before the
// sound starts throws std::bad_alloc; nothing else is thrown. Call it from the
// GUI thread, where the beep rings.
BOOL sndPlaySoundA(LPCSTR name, UINT flags);
