// A form is a top-level window of our own class. Its border style and icons become
// the window's styles; its bounds are the window's position on the screen and the
// size of its client area. The desktop's close request, Enter that no button took
// (IsDialogMessage sends it as IDOK), Escape (IDCANCEL) and dropped files go to the
// form's callbacks;
// the drop arrives as the system's own WM_DROPFILES with its HDROP.
#include "win32/Win32Artwork.h"
#include "win32/Win32Peer.h"
#include "win32/Win32Peers.h"
#include "win32/Win32Text.h"

namespace {

struct WindowStyles {
    DWORD style;
    DWORD exStyle;
};

WindowStyles StylesOf(TBorderStyle border, TBorderIcons icons)
{
    const bool tool = border == bsToolWindow || border == bsSizeToolWin;
    const bool sizeable = border == bsSizeable || border == bsSizeToolWin;
    DWORD style = WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_CONTROLPARENT;
    if (border == bsNone) {
        style |= WS_POPUP;
    } else {
        style |= WS_CAPTION;
        if (sizeable)
            style |= WS_THICKFRAME;
        if (tool)
            exStyle |= WS_EX_TOOLWINDOW;
        if (border == bsDialog)
            exStyle |= WS_EX_DLGMODALFRAME;
    }
    // Minimise and maximise boxes come only with the system menu, and never on tool windows.
    if (border != bsNone && icons.Contains(biSystemMenu)) {
        style |= WS_SYSMENU;
        if (!tool && border != bsDialog && icons.Contains(biMinimize))
            style |= WS_MINIMIZEBOX;
        if (!tool && border != bsDialog && icons.Contains(biMaximize) && sizeable)
            style |= WS_MAXIMIZEBOX;
    }
    return {style, exStyle};
}

// The first form made owns the later ones: they stay above it and share its taskbar
// button, as the application's secondary windows.
HWND& FirstForm()
{
    static HWND first = nullptr;
    return first;
}

class Win32FormPeer final : public Win32Peer<FormPeer> {
public:
    explicit Win32FormPeer(FormCallbacks callbacks)
        : Win32Peer(CreateWindowExW(0, FormClassName(), L"", WS_CAPTION | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, FirstForm(), nullptr, GetModuleHandleW(nullptr), nullptr),
            false),
          callbacks_(std::move(callbacks))
    {
        if (FirstForm() == nullptr)
            FirstForm() = Handle();
    }

    ~Win32FormPeer() override
    {
        // The controls belong to their own peers, which destroy them later.
        while (HWND child = GetWindow(Handle(), GW_CHILD))
            ::SetParent(child, ParkingWindow());
        if (FirstForm() == Handle())
            FirstForm() = nullptr;
        SetIcons(nullptr, nullptr);
    }

    void SetParent(ControlPeer*) override { }
    void SetVisible(bool visible) override
    {
        if (!visible) {
            ShowWindow(Handle(), SW_HIDE);
            return;
        }
        ShowWindow(Handle(), SW_SHOW);
        SetForegroundWindow(Handle());
    }
    void SetBounds(int left, int top, int width, int height) override
    {
        bounds_ = {left, top, left + width, top + height};
        ApplyBounds();
    }
    void SetFocus() override { SetForegroundWindow(Handle()); }

    void SetCaption(const std::string& caption) override { SetWindowTextW(Handle(), Widen(caption).c_str()); }

    void SetBorder(TBorderStyle style, TBorderIcons icons) override
    {
        const WindowStyles styles = StylesOf(style, icons);
        const auto visible = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE) & (WS_VISIBLE | WS_DISABLED));
        SetWindowLongPtrW(Handle(), GWL_STYLE, static_cast<LONG_PTR>(styles.style | visible));
        SetWindowLongPtrW(Handle(), GWL_EXSTYLE, static_cast<LONG_PTR>(styles.exStyle));
        ApplyBounds();
    }

    // The big and the small icon from the icon's pictures.
    void SetIcon(const std::string& imageName) override
    {
        if (imageName.empty())
            return SetIcons(nullptr, nullptr);
        const ArtworkIcons icons
            = LoadArtworkIcons(imageName, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON));
        SetIcons(icons.bigIcon, icons.smallIcon);
    }

    // Tab follows the windows' order among their siblings: the chain comes first, in
    // its order, and only its controls are tab stops.
    void SetTabChain(const std::vector<ControlPeer*>& chain) override
    {
        for (HWND child = GetWindow(Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            SetWindowLongPtrW(
                child, GWL_STYLE, GetWindowLongPtrW(child, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_TABSTOP));
        HWND previous = HWND_TOP;
        for (ControlPeer* peer : chain) {
            HWND control = HandleOf(peer);
            SetWindowLongPtrW(control, GWL_STYLE, GetWindowLongPtrW(control, GWL_STYLE) | WS_TABSTOP);
            SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            previous = control;
        }
    }

    HWND NativeHandle() override { return Handle(); }

    bool Before(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case WM_CLOSE:
            callbacks_.CloseRequested();
            result = 0;
            return true;
        case WM_COMMAND:
            // IsDialogMessage's Enter when no button has the focus, and its Escape.
            if (lParam == 0 && LOWORD(wParam) == IDOK) {
                callbacks_.EnterPressed();
                result = 0;
                return true;
            }
            if (lParam == 0 && LOWORD(wParam) == IDCANCEL) {
                callbacks_.EscapePressed();
                result = 0;
                return true;
            }
            return false;
        case WM_DROPFILES: {
            TMessage dropped;
            dropped.Msg = message;
            dropped.WParam = wParam;
            dropped.LParam = lParam;
            callbacks_.MessageArrived(dropped);
            result = dropped.Result;
            return true;
        }
        case WM_ACTIVATE:
            // The focus comes back to the control that had it, or goes to the first in Tab order.
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (HWND focus = GetFocus(); focus != nullptr && IsChild(Handle(), focus))
                    lastFocus_ = focus;
            } else if (HIWORD(wParam) == 0) {
                HWND focus = lastFocus_ != nullptr && IsChild(Handle(), lastFocus_) && IsWindowEnabled(lastFocus_)
                        && IsWindowVisible(lastFocus_)
                    ? lastFocus_
                    : GetNextDlgTabItem(Handle(), nullptr, FALSE);
                if (focus != nullptr)
                    ::SetFocus(focus);
            }
            result = 0;
            return true;
        default:
            return false;
        }
    }

private:
    void ApplyBounds()
    {
        RECT window = bounds_;
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE));
        AdjustWindowRectEx(&window, style, FALSE, exStyle);
        // The designed position is the window's own top-left corner.
        SetWindowPos(Handle(), nullptr, bounds_.left, bounds_.top, window.right - window.left,
            window.bottom - window.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    void SetIcons(HICON big, HICON small)
    {
        SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
        if (bigIcon_ != nullptr)
            DestroyIcon(bigIcon_);
        if (smallIcon_ != nullptr)
            DestroyIcon(smallIcon_);
        bigIcon_ = big;
        smallIcon_ = small;
    }

    FormCallbacks callbacks_;
    RECT bounds_ {};
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HWND lastFocus_ = nullptr;
};

} // namespace

std::unique_ptr<FormPeer> MakeWin32Form(FormCallbacks callbacks)
{
    return std::make_unique<Win32FormPeer>(std::move(callbacks));
}

HWND FormOfWindow(HWND window)
{
    // The root as GetAncestor finds it, but from the windows' own data: no call to
    // the window server for every message.
    HWND root = window;
    while (root != nullptr && (GetWindowLongPtrW(root, GWL_STYLE) & WS_CHILD) != 0)
        root = GetParent(root);
    return dynamic_cast<Win32FormPeer*>(PeerOfWindow(root)) != nullptr ? root : nullptr;
}
