// The windows behind the peers: which peer a window belongs to, the notifications a
// parent passes on to its children, our own window classes, fonts and colours.
#include <map>
#include <tuple>
#include <unordered_map>

#include "win32/Win32Peer.h"
#include "win32/Win32Text.h"

namespace {

// Which peer each window belongs to and, for a system control, the procedure it had.
// Kept here, not in window properties or comctl32's subclass list: under Wine each
// of those costs a call to its server for every message a control gets (pushing
// 10,000 selected runs into a list box took a second instead of milliseconds).
struct Attachment {
    Win32Window* peer = nullptr;
    WNDPROC original = nullptr;
};

std::unordered_map<HWND, Attachment>& Attachments()
{
    static std::unordered_map<HWND, Attachment> attachments;
    return attachments;
}

// The procedure of the system controls we attach to: the peer's Before, the
// control's own procedure, then the peer's After while the peer is still there.
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto found = Attachments().find(window);
    if (found == Attachments().end())
        return DefWindowProcW(window, message, wParam, lParam);
    const Attachment attachment = found->second;
    LRESULT result = 0;
    if (attachment.peer->Before(message, wParam, lParam, result))
        return result;
    result = CallWindowProcW(attachment.original, window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        Attachments().erase(window);
        return result;
    }
    if (const auto still = Attachments().find(window);
        still != Attachments().end() && still->second.peer == attachment.peer)
        attachment.peer->After(message, wParam, lParam);
    return result;
}

// Registered once, on first use.
const wchar_t* RegisteredClass(const wchar_t* name, HBRUSH background, UINT style)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = OwnWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
    return name;
}

} // namespace

Win32Window* PeerOfWindow(HWND window)
{
    const auto found = Attachments().find(window);
    return found != Attachments().end() ? found->second.peer : nullptr;
}

HWND HandleOf(ControlPeer* peer)
{
    return dynamic_cast<Win32Window&>(*peer).Handle();
}

void AttachWindow(HWND window, Win32Window* peer, bool subclass)
{
    Attachment& attachment = Attachments()[window];
    attachment.peer = peer;
    if (subclass) {
        attachment.original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc));
    }
}

void DetachWindow(HWND window)
{
    const auto found = Attachments().find(window);
    if (found == Attachments().end())
        return;
    if (found->second.original != nullptr
        && GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ControlProc))
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
    Attachments().erase(found);
}

bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_COMMAND:
        if (Win32Window* child = PeerOfWindow(reinterpret_cast<HWND>(lParam))) {
            child->Command(HIWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (Win32Window* child = PeerOfWindow(item.hwndItem)) {
            child->DrawItem(item);
            result = TRUE;
            return true;
        }
        return false;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (Win32Window* child = PeerOfWindow(reinterpret_cast<HWND>(lParam))) {
            result = reinterpret_cast<LRESULT>(child->ControlColor(reinterpret_cast<HDC>(wParam)));
            return true;
        }
        return false;
    default:
        return false;
    }
}

LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (Win32Window* peer = PeerOfWindow(window); peer != nullptr && peer->Before(message, wParam, lParam, result))
        return result;
    if (ReflectToChild(message, wParam, lParam, result))
        return result;
    // A window gone before its peer let go of it: its handle may come back for another.
    if (message == WM_NCDESTROY)
        Attachments().erase(window);
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* FormClassName()
{
    static const wchar_t* name
        = RegisteredClass(L"ChainarooForm", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), CS_DBLCLKS);
    return name;
}

const wchar_t* SurfaceClassName()
{
    static const wchar_t* name = RegisteredClass(L"ChainarooSurface", nullptr, CS_HREDRAW | CS_VREDRAW);
    return name;
}

HWND ParkingWindow()
{
    static const HWND parking = CreateWindowExW(0, RegisteredClass(L"ChainarooParking", nullptr, 0), L"", WS_POPUP, 0,
        0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    return parking;
}

HWND CreateChild(const wchar_t* className, DWORD style, DWORD exStyle)
{
    static int nextId = 100; // apart from IDOK and IDCANCEL, which Enter and Escape send
    return CreateWindowExW(exStyle, className, L"", WS_CHILD | style, 0, 0, 0, 0, ParkingWindow(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)), GetModuleHandleW(nullptr), nullptr);
}

int ScreenPixelsPerInch()
{
    static const int pixelsPerInch = [] {
        HDC screen = GetDC(nullptr);
        const int found = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return found > 0 ? found : USER_DEFAULT_SCREEN_DPI;
    }();
    return pixelsPerInch;
}

int ScaledToScreen(int pixels)
{
    return MulDiv(pixels, ScreenPixelsPerInch(), USER_DEFAULT_SCREEN_DPI);
}

COLORREF ColorOf(TColor color)
{
    switch (color) {
    case clWindowText:
    case clDefault:
        return GetSysColor(COLOR_WINDOWTEXT);
    case clWindow:
        return GetSysColor(COLOR_WINDOW);
    case clBtnFace:
        return GetSysColor(COLOR_BTNFACE);
    case clBtnText:
        return GetSysColor(COLOR_BTNTEXT);
    default:
        return static_cast<COLORREF>(color & 0xFFFFFF);
    }
}

HFONT FontOf(const TFont& font)
{
    using Key = std::tuple<std::string, int, unsigned, TFontCharset>;
    static std::map<Key, HFONT> fonts;
    const TFontStyles style = font.Style();
    const unsigned styleBits = (style.Contains(fsBold) ? 1U : 0U) | (style.Contains(fsItalic) ? 2U : 0U)
        | (style.Contains(fsUnderline) ? 4U : 0U) | (style.Contains(fsStrikeOut) ? 8U : 0U);
    const Key key {font.Name(), font.Height(), styleBits, font.Charset()};
    if (const auto found = fonts.find(key); found != fonts.end())
        return found->second;
    // The class layer's heights are the system's: negative for the characters'
    // height, positive for the cell's.
    LOGFONTW description {};
    description.lfHeight = font.Height();
    description.lfWeight = (styleBits & 1U) != 0 ? FW_BOLD : FW_NORMAL;
    description.lfItalic = (styleBits & 2U) != 0 ? TRUE : FALSE;
    description.lfUnderline = (styleBits & 4U) != 0 ? TRUE : FALSE;
    description.lfStrikeOut = (styleBits & 8U) != 0 ? TRUE : FALSE;
    description.lfCharSet = font.Charset();
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    const std::wstring name = Widen(font.Name()).substr(0, LF_FACESIZE - 1);
    name.copy(description.lfFaceName, name.size());
    const HFONT handle = CreateFontIndirectW(&description);
    fonts.emplace(key, handle);
    return handle;
}
