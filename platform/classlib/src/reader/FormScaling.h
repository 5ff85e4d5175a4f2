// A form laid out at one number of pixels per inch, shown on a screen of another:
// everything measured in pixels grows or shrinks by the ratio, so that the form keeps
// its look at any screen's pixels per inch.
#pragma once

class TForm;

// Scales the form read from its description (before its components' Loaded) from its
// PixelsPerInch to screenPixelsPerInch, unless it is not Scaled: the client size, every
// control's position and size, the form's font and every font of a control's own, and
// a list's row height. The form's place on the screen stays.
void ScaleFormToScreen(TForm& form, int screenPixelsPerInch);
