// Captions mark their access key with an ampersand: "&Save" underlines S, "&&" is one
// ampersand.
#pragma once

#include <string>

struct CaptionText {
    std::string Text; // as shown, ampersands resolved
    int AccessIndex = -1; // byte index in Text of the access key, or -1
};

CaptionText ResolveAccessKey(const std::string& caption);
