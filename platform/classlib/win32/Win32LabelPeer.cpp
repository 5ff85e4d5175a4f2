// TLabel drawn by us on the form's face, left-aligned on one line: measured and drawn
// by the same call, so a label sized to its text shows all of it. Its access key is
// the system's prefix mark; other ampersands are doubled.
#include "win32/Win32Peers.h"
#include "win32/Win32Surface.h"
#include "win32/Win32Text.h"

namespace {

constexpr UINT kTextFormat = DT_SINGLELINE | DT_EXPANDTABS | DT_LEFT | DT_TOP;

class Win32LabelPeer final : public Win32Surface<LabelPeer> {
public:
    void SetText(const std::string& text, int accelIndex) override
    {
        text_ = Widen(WithAccessKey(text, accelIndex));
        Invalidate();
    }

    std::pair<int, int> TextSize() const override
    {
        HDC dc = GetDC(Handle());
        RECT area {};
        DrawLabel(dc, area, DT_CALCRECT);
        ReleaseDC(Handle(), dc);
        return {area.right, area.bottom};
    }

private:
    void Paint(HDC dc, const RECT& client) override
    {
        RECT area = client;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, TextColor());
        DrawLabel(dc, area, 0);
    }

    void DrawLabel(HDC dc, RECT& area, UINT extraFormat) const
    {
        const HGDIOBJ old = SelectObject(dc, DrawingFont());
        DrawTextW(dc, text_.c_str(), -1, &area, kTextFormat | extraFormat);
        SelectObject(dc, old);
    }

    std::wstring text_;
};

} // namespace

std::unique_ptr<LabelPeer> MakeWin32Label()
{
    return std::make_unique<Win32LabelPeer>();
}
