// TBitBtn: a push button with an optional picture (glyph) beside its caption.
// State: caption, glyph name, number of glyphs, kind, Default and Cancel live here;
// the backend's ButtonPeer shows them and reports clicks.
#pragma once

#include <string>

#include "classlib/Control.h"

// bkOK: caption "OK", the style's stock OK picture, and the form's default button.
enum TBitBtnKind { bkCustom, bkOK };

class ButtonPeer;

class TBitBtn : public TWinControl {
public:
    explicit TBitBtn(TComponent* Owner);

    // Image file name under the artwork resources; empty for none. With NumGlyphs 2
    // the image holds two pictures side by side: normal, then disabled.
    const std::string& Glyph() const { return glyph_; }
    void SetGlyph(const std::string& imageName);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    // Enter pressed anywhere in the form but on another button clicks the default button.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    // Escape pressed anywhere in the form clicks the cancel button.
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }

private:
    ButtonPeer& peer() const;
    void AppearanceChanged() override;
    void ShowGlyph();

    std::string glyph_;
    int numGlyphs_ = 1;
    TBitBtnKind kind_ = bkCustom;
    bool default_ = false;
    bool cancel_ = false;
};
