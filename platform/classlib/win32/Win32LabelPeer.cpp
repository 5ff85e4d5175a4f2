// TLabel as the system's static text control, left-aligned on one line, on the form's
// face (the system's static text lets clicks through). Its access key is the system's prefix mark; other ampersands are doubled.
#include "win32/Win32Peer.h"
#include "win32/Win32Peers.h"
#include "win32/Win32Text.h"

namespace {

class Win32LabelPeer final : public Win32Peer<LabelPeer> {
public:
    Win32LabelPeer() : Win32Peer(CreateChild(L"STATIC", SS_LEFTNOWORDWRAP), false) { }

    void SetText(const std::string& text, int accelIndex) override
    {
        shown_ = Widen(text);
        SetWindowTextW(Handle(), Widen(WithAccessKey(text, accelIndex)).c_str());
    }

    std::pair<int, int> TextSize() const override
    {
        HDC dc = GetDC(Handle());
        const HGDIOBJ old = SelectObject(dc, Font() != nullptr ? Font() : GetStockObject(DEFAULT_GUI_FONT));
        SIZE size {};
        GetTextExtentPoint32W(dc, shown_.c_str(), static_cast<int>(shown_.size()), &size);
        TEXTMETRICW metrics {};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(Handle(), dc);
        return {size.cx, metrics.tmHeight};
    }

private:
    std::wstring shown_;
};

} // namespace

std::unique_ptr<LabelPeer> MakeWin32Label()
{
    return std::make_unique<Win32LabelPeer>();
}
