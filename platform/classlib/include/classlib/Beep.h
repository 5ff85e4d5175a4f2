// The system's default beep, as a program sounds it where it has nothing else
// to say, through the backend (the display's bell, MessageBeep on Windows).
#pragma once

void Beep();
