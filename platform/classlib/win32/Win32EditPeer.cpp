// TEdit as the system's edit control; the text lives in the control. Its text is a
// path in this program, so it is read and written in the system's 8-bit code page.
#include <vector>

#include "win32/Win32Peer.h"
#include "win32/Win32Peers.h"

namespace {

class Win32EditPeer final : public Win32Peer<EditPeer> {
public:
    explicit Win32EditPeer(EditCallbacks callbacks)
        : Win32Peer(CreateChild(L"EDIT", ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE), false),
          callbacks_(std::move(callbacks))
    {
    }

    std::string Text() const override
    {
        std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(Handle())) + 1, '\0');
        const int length = GetWindowTextA(Handle(), text.data(), static_cast<int>(text.size()));
        return std::string(text.data(), static_cast<std::size_t>(length));
    }
    void SetText(const std::string& text) override { SetWindowTextA(Handle(), text.c_str()); }

    void Command(WORD code) override
    {
        if (code == EN_CHANGE)
            callbacks_.Changed();
    }

    HBRUSH ControlColor(HDC dc) override { return WindowControlColor(dc); }

private:
    EditCallbacks callbacks_;
};

} // namespace

std::unique_ptr<EditPeer> MakeWin32Edit(EditCallbacks callbacks)
{
    return std::make_unique<Win32EditPeer>(std::move(callbacks));
}
