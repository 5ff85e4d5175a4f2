// TLabel: static text. With AutoSize (the default) its size follows its text.
// With ShowAccelChar (the default) an ampersand marks an access key and "&&" shows
// one ampersand; without it every ampersand is shown as it is.
// FocusControl is the control the label names: its access key moves the focus
// there, and a screen reader speaks the label's text as that control's name.
// State: caption, AutoSize, ShowAccelChar and FocusControl live here; the backend's
// LabelPeer shows the text, measures it and links it to its control.
#pragma once

#include "classlib/Control.h"

class LabelPeer;

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* Owner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* control);

    void Loaded() override;

private:
    LabelPeer& peer() const;
    void AppearanceChanged() override;
    void Refresh();

    bool autoSize_ = true;
    bool showAccelChar_ = true;
    TWinControl* focusControl_ = nullptr;
};
