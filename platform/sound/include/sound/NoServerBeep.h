// The default beep where no sound can play: without a sound server (as on a
// machine with no sound device) sndPlaySoundA cannot give its default sound
// through the server, and rings this instead. The player knows no display, so
// the window program hands in the display's bell.
#pragma once

// Rung, on the thread that called sndPlaySoundA, when no sound server answers
// and the call did not say SND_NODEFAULT. Null (the start) rings nothing. On
// Windows the system gives its own default sound and this is never rung.
void SetNoServerBeep(void (*beep)());
