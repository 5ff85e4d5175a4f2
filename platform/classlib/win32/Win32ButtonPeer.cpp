// TBitBtn as an owner-drawn system button: the glyph beside the caption, both centred,
// the disabled picture (or the normal one faded) while disabled, the access key
// underlined as the system shows it. The stock OK kind draws our own check mark and is
// the form's default button: it wears the default frame unless another button has the
// focus. A focused button takes Enter itself (IsDialogMessage clicks it).
#include "win32/Win32Artwork.h"
#include "win32/Win32Peer.h"
#include "win32/Win32Peers.h"
#include "win32/Win32Text.h"

namespace {

constexpr int kStockGlyphSize = 16;
constexpr int kGlyphSpacing = 4;

// Our check mark: a green tick in a 16-pixel square (at 96 pixels per inch).
void DrawCheckMark(HDC dc, int left, int top, bool enabled)
{
    HPEN pen = CreatePen(PS_SOLID, ScaledToScreen(2), enabled ? RGB(0, 128, 0) : GetSysColor(COLOR_GRAYTEXT));
    const HGDIOBJ old = SelectObject(dc, pen);
    const auto at = [&](int x, int y) { return POINT {left + ScaledToScreen(x), top + ScaledToScreen(y)}; };
    const POINT tick[] = {at(2, 8), at(6, 12), at(14, 3)};
    Polyline(dc, tick, 3);
    SelectObject(dc, old);
    DeleteObject(pen);
}

class Win32ButtonPeer final : public Win32Peer<ButtonPeer> {
public:
    explicit Win32ButtonPeer(ButtonCallbacks callbacks)
        : Win32Peer(CreateChild(L"BUTTON", BS_OWNERDRAW), true), callbacks_(std::move(callbacks))
    {
    }

    void SetCaption(const std::string& caption) override
    {
        caption_ = Widen(caption);
        SetWindowTextW(Handle(), caption_.c_str());
    }

    void SetGlyph(const std::string& imageName, int numGlyphs) override
    {
        glyph_ = imageName.empty() ? nullptr : LoadArtworkBitmap(imageName);
        numGlyphs_ = numGlyphs == 2 ? 2 : 1;
        InvalidateRect(Handle(), nullptr, TRUE);
    }

    void SetStockGlyph(TBitBtnKind kind) override
    {
        stockOk_ = kind == bkOK;
        InvalidateRect(Handle(), nullptr, TRUE);
    }

    void Command(WORD code) override
    {
        // An owner-drawn button reports the second of two quick clicks as a double
        // click, and that click alone: it is a click all the same.
        if (code == BN_CLICKED || code == BN_DOUBLECLICKED)
            callbacks_.Clicked();
    }

    bool Before(UINT message, WPARAM, LPARAM, LRESULT& result) override
    {
        switch (message) {
        case WM_GETDLGCODE:
            // A push button to IsDialogMessage: Enter on it clicks it, access keys click it.
            result = DLGC_BUTTON | (GetFocus() == Handle() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
            return true;
        case BM_SETSTYLE:
            // IsDialogMessage hands the default style around; the frame is drawn here.
            result = 0;
            return true;
        default:
            return false;
        }
    }

    void After(UINT message, WPARAM, LPARAM) override
    {
        // The default frame follows the focus among the form's buttons.
        if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
            RedrawSiblings();
    }

    void DrawItem(const DRAWITEMSTRUCT& item) override
    {
        HDC dc = item.hDC;
        RECT area = item.rcItem;
        const bool pressed = (item.itemState & ODS_SELECTED) != 0;
        const bool enabled = (item.itemState & ODS_DISABLED) == 0;
        const bool focused = (item.itemState & ODS_FOCUS) != 0;
        FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
        if (focused || (stockOk_ && !AnotherButtonHasFocus())) {
            FrameRect(dc, &area, GetSysColorBrush(COLOR_WINDOWFRAME));
            InflateRect(&area, -1, -1);
        }
        DrawFrameControl(dc, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
        if (pressed)
            OffsetRect(&area, 1, 1);

        const HGDIOBJ oldFont = SelectObject(dc, DrawingFont());
        RECT text {};
        DrawTextW(dc, caption_.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
        // The glyphs are drawn for 96 pixels per inch: scaled to the screen's, as the fonts are.
        const int glyphWidth = ScaledToScreen(GlyphWidth());
        const int glyphHeight = ScaledToScreen(glyph_ ? glyph_->Height() : (stockOk_ ? kStockGlyphSize : 0));
        const int spacing = ScaledToScreen(kGlyphSpacing);
        const int textWidth = text.right - text.left;
        const int total = glyphWidth + (glyphWidth > 0 && textWidth > 0 ? spacing : 0) + textWidth;
        int left = area.left + (area.right - area.left - total) / 2;
        const int middle = (area.top + area.bottom) / 2;
        if (glyph_) {
            const RECT target {
                left, middle - glyphHeight / 2, left + glyphWidth, middle - glyphHeight / 2 + glyphHeight};
            const int sourceWidth = GlyphWidth();
            if (enabled || numGlyphs_ == 1) {
                glyph_->Draw(dc, 0, sourceWidth, target, enabled ? 255 : 96);
            } else {
                glyph_->Draw(dc, sourceWidth, sourceWidth, target);
            }
        } else if (stockOk_) {
            DrawCheckMark(dc, left, middle - glyphHeight / 2, enabled);
        }
        if (glyphWidth > 0)
            left += glyphWidth + spacing;
        RECT caption {left, area.top, left + textWidth, area.bottom};
        SetBkMode(dc, TRANSPARENT);
        const UINT format = DT_SINGLELINE | DT_VCENTER | ((item.itemState & ODS_NOACCEL) != 0 ? DT_HIDEPREFIX : 0);
        if (enabled) {
            SetTextColor(dc, TextColor());
            DrawTextW(dc, caption_.c_str(), -1, &caption, format);
        } else {
            // The system's engraved look of disabled text.
            OffsetRect(&caption, 1, 1);
            SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
            DrawTextW(dc, caption_.c_str(), -1, &caption, format);
            OffsetRect(&caption, -1, -1);
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
            DrawTextW(dc, caption_.c_str(), -1, &caption, format);
        }
        SelectObject(dc, oldFont);
        if (focused && (item.itemState & ODS_NOFOCUSRECT) == 0) {
            RECT focus = item.rcItem;
            InflateRect(&focus, -4, -4);
            DrawFocusRect(dc, &focus);
        }
    }

private:
    // One of these buttons (not a check box, which is also the system's BUTTON).
    static bool IsButton(HWND window) { return dynamic_cast<Win32ButtonPeer*>(PeerOfWindow(window)) != nullptr; }

    int GlyphWidth() const
    {
        if (glyph_)
            return glyph_->Width() / numGlyphs_;
        return stockOk_ ? kStockGlyphSize : 0;
    }

    bool AnotherButtonHasFocus() const
    {
        HWND focus = GetFocus();
        return focus != Handle() && GetParent(focus) == GetParent(Handle()) && IsButton(focus);
    }

    void RedrawSiblings() const
    {
        for (HWND sibling = GetWindow(GetParent(Handle()), GW_CHILD); sibling != nullptr;
             sibling = GetWindow(sibling, GW_HWNDNEXT)) {
            if (IsButton(sibling))
                InvalidateRect(sibling, nullptr, FALSE);
        }
    }

    ButtonCallbacks callbacks_;
    std::wstring caption_;
    std::unique_ptr<Bitmap> glyph_;
    int numGlyphs_ = 1;
    bool stockOk_ = false;
};

} // namespace

std::unique_ptr<ButtonPeer> MakeWin32Button(ButtonCallbacks callbacks)
{
    return std::make_unique<Win32ButtonPeer>(std::move(callbacks));
}
