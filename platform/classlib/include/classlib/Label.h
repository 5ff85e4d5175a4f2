#pragma once
// TLabel: static text. With AutoSize (the default) its size follows its text.
// With ShowAccelChar (the default) an ampersand marks an access key and "&&" shows
// one ampersand; without it every ampersand is shown as it is.
// State: caption, AutoSize and ShowAccelChar live here; the backend's LabelPeer shows
// the text and measures it.
#include "classlib/Control.h"

class LabelPeer;

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* Owner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);

    void Loaded() override;

private:
    LabelPeer& peer() const;
    void AppearanceChanged() override;
    void Refresh();

    bool autoSize_ = true;
    bool showAccelChar_ = true;
};
