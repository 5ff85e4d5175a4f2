#pragma once
// The system's default beep, as a program sounds it where it has nothing else
// to say: the display's bell on Qt, MessageBeep on Windows.
void Beep();
