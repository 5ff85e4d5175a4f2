/*
 * Brings the peer up to date whenever caption, font or a display option changes, all through
 * Refresh. An auto-sized label then takes the size its peer measures and keeps its left top
 * corner.
 */
#include "classlib/Label.h"

#include "AccessKey.h"
#include "peers/WidgetSet.h"

TLabel::TLabel(TComponent* Owner) : TControl(Owner)
{
    AttachPeer(CurrentWidgetSet().CreateLabel());
}

LabelPeer& TLabel::peer() const
{
    return static_cast<LabelPeer&>(*Peer());
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    Refresh();
}

void TLabel::SetShowAccelChar(bool show)
{
    showAccelChar_ = show;
    Refresh();
}

void TLabel::SetFocusControl(TWinControl* control)
{
    focusControl_ = control;
    peer().SetFocusControl(control != nullptr ? control->Peer() : nullptr);
}

void TLabel::Loaded()
{
    TControl::Loaded();
    // Does the sizing that Refresh put off during loading.
    Refresh();
}

void TLabel::AppearanceChanged()
{
    Refresh();
}

void TLabel::Refresh()
{
    if (showAccelChar_) {
        const CaptionText shown = ResolveAccessKey(Caption());
        peer().SetText(shown.Text, shown.AccessIndex);
    } else {
        // Ampersands are plain text here: "R&D" stays as it is, while the branch above would show
        // "RD" with index 1.
        peer().SetText(Caption(), -1);
    }
    // Sizes wait until the whole description (font included) is read.
    if (autoSize_ && !Loading()) {
        const auto [width, height] = peer().TextSize();
        SetBounds(Left(), Top(), width, height);
    }
}
