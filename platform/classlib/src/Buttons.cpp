/*
 * Turns a backend button into a control: clicks come in through the application's event handler,
 * while caption, default flag and picture go out to the peer.
 */
#include "classlib/Buttons.h"

#include "peers/WidgetSet.h"

TBitBtn::TBitBtn(TComponent* Owner) : TWinControl(Owner)
{
    AttachPeer(CurrentWidgetSet().CreateButton({.Clicked = [this] { RunFromLoop([this] { Click(); }); }}));
}

ButtonPeer& TBitBtn::peer() const
{
    return static_cast<ButtonPeer&>(*Peer());
}

void TBitBtn::SetGlyph(const std::string& imageName)
{
    glyph_ = imageName;
    ShowGlyph();
}

void TBitBtn::SetNumGlyphs(int count)
{
    numGlyphs_ = count;
    ShowGlyph();
}

void TBitBtn::SetDefault(bool isDefault)
{
    default_ = isDefault;
    peer().SetDefault(isDefault);
}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    // Only bkOK touches the caption and the default flag; a later bkCustom leaves both as they
    // are.
    kind_ = kind;
    switch (kind) {
    case bkOK:
        SetCaption("OK");
        SetDefault(true);
        break;
    case bkCustom:
        break;
    }
    ShowGlyph();
}

void TBitBtn::AppearanceChanged()
{
    peer().SetCaption(Caption());
}

void TBitBtn::ShowGlyph()
{
    // A glyph of its own wins over the kind's stock picture.
    if (glyph_.empty()) {
        // Both picture sources are sent each time, so a change also resets the one no longer in
        // use.
        peer().SetGlyph({}, 1);
        peer().SetStockGlyph(kind_);
    } else {
        peer().SetStockGlyph(bkCustom);
        peer().SetGlyph(glyph_, numGlyphs_);
    }
}
