// The windows behind the peers: which peer a window belongs to, the notifications a
// parent passes on to its children, our own window classes, fonts and colours.
#include <map>
#include <tuple>

#include "win32/Win32Peer.h"
#include "win32/Win32Text.h"

// After <windows.h>, which the headers above bring.
#include <commctrl.h>

namespace {

constexpr wchar_t kPeerProperty[] = L"Chainaroo.Peer";

LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR data)
{
    auto* peer = reinterpret_cast<Win32Window*>(data);
    LRESULT result = 0;
    if (peer->Before(message, wParam, lParam, result))
        return result;
    result = DefSubclassProc(window, message, wParam, lParam);
    peer->After(message, wParam, lParam);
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
    return window != nullptr ? static_cast<Win32Window*>(GetPropW(window, kPeerProperty)) : nullptr;
}

HWND HandleOf(ControlPeer* peer)
{
    return dynamic_cast<Win32Window&>(*peer).Handle();
}

void AttachWindow(HWND window, Win32Window* peer, bool subclass)
{
    SetPropW(window, kPeerProperty, peer);
    if (subclass)
        SetWindowSubclass(window, SubclassProc, 1, reinterpret_cast<DWORD_PTR>(peer));
}

void DetachWindow(HWND window)
{
    RemoveWindowSubclass(window, SubclassProc, 1);
    RemovePropW(window, kPeerProperty);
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
