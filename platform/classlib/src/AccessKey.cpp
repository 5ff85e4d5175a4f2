/*
 * Splits a caption into the shown text and the access key's place in one pass: "a&&b&c" gives
 * "a&bc" with index 3.
 */
#include "AccessKey.h"

CaptionText ResolveAccessKey(const std::string& caption)
{
    CaptionText result;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // An ampersand at the very end marks nothing and stays in the text.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&' && result.AccessIndex < 0)
                result.AccessIndex = static_cast<int>(result.Text.size());
        }
        result.Text += caption[i];
    }
    return result;
}
