// TCheckBox as the system's check box; only the user's clicks are reported (the class
// layer knows its own changes, and BM_SETCHECK sends no notification).
#include "win32/Win32Peer.h"
#include "win32/Win32Peers.h"
#include "win32/Win32Text.h"

namespace {

class Win32CheckBoxPeer final : public Win32Peer<CheckBoxPeer> {
public:
    explicit Win32CheckBoxPeer(CheckBoxCallbacks callbacks)
        : Win32Peer(CreateChild(L"BUTTON", BS_AUTOCHECKBOX), false), callbacks_(std::move(callbacks))
    {
    }

    void SetCaption(const std::string& caption) override { SetWindowTextW(Handle(), Widen(caption).c_str()); }
    void SetChecked(bool checked) override
    {
        SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    void Command(WORD code) override
    {
        if (code == BN_CLICKED)
            callbacks_.Toggled(SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED);
    }

private:
    CheckBoxCallbacks callbacks_;
};

} // namespace

std::unique_ptr<CheckBoxPeer> MakeWin32CheckBox(CheckBoxCallbacks callbacks)
{
    return std::make_unique<Win32CheckBoxPeer>(std::move(callbacks));
}
