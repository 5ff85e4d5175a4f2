// What every Win32 peer shares: it owns one window and maps the common control calls
// onto it. Its parent window hands it the notifications the system sends to parents
// (WM_COMMAND, WM_DRAWITEM, WM_CTLCOLOR*), so each control handles its own.
#pragma once

#include "classlib/Graphics.h"
#include "peers/ControlPeer.h"
#include "system/WindowsHeaders.h"

// The peer's side of a window, found from the window's handle.
class Win32Window {
public:
    virtual HWND Handle() const = 0;
    // A message for this window before its own procedure sees it; true when handled.
    virtual bool Before(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) { return false; }
    // The same message after the control's own procedure handled it.
    virtual void After(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { }
    // A notification code this control sent its parent in WM_COMMAND.
    virtual void Command(WORD /*code*/) { }
    virtual void DrawItem(const DRAWITEMSTRUCT& /*item*/) { }
    // WM_CTLCOLOR*: sets the colours on dc and returns the background brush.
    virtual HBRUSH ControlColor(HDC dc) = 0;

protected:
    ~Win32Window() = default;
};

// The peer of one of our windows, or null.
Win32Window* PeerOfWindow(HWND window);
// The window behind a peer of this backend.
HWND HandleOf(ControlPeer* peer);

// Ties a window to its peer; the built-in controls (button, edit, list box) also
// pass their messages through the peer's Before and After.
void AttachWindow(HWND window, Win32Window* peer, bool subclass);
void DetachWindow(HWND window);

// Handles what a parent window hears about its children; true when it was such a
// message.
bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
// Where controls wait while they have no parent: a hidden window of the backend.
HWND ParkingWindow();
// The window procedure of our own window classes (forms, drawn controls).
LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A registered window class of our own: "ChainarooForm", "ChainarooSurface" (a
// control that draws itself) or "ChainarooParking".
const wchar_t* FormClassName();
const wchar_t* SurfaceClassName();

// The screen's pixels per inch (the program says it is aware of them: the system
// does not stretch its windows), and artwork pixels laid out at 96 per inch
// scaled to them.
int ScreenPixelsPerInch();
int ScaledToScreen(int pixels);

// The text colour of a font, as the system's.
COLORREF ColorOf(TColor color);
// The system font handle of a font description (shared, kept for the program's life).
HFONT FontOf(const TFont& font);

template <class Interface> class Win32Peer : public Interface, public Win32Window {
public:
    Win32Peer(HWND window, bool subclass) : window_(window), subclass_(subclass)
    {
        AttachWindow(window_, this, subclass_);
    }
    ~Win32Peer() override
    {
        DetachWindow(window_);
        DestroyWindow(window_);
    }
    Win32Peer(const Win32Peer&) = delete;
    Win32Peer& operator=(const Win32Peer&) = delete;

    HWND Handle() const override { return window_; }

    void SetParent(ControlPeer* parent) override
    {
        ::SetParent(window_, parent != nullptr ? HandleOf(parent) : ParkingWindow());
        placed_ = parent != nullptr;
        ShowIfPlaced();
    }
    void SetBounds(int left, int top, int width, int height) override
    {
        MoveWindow(window_, left, top, width, height, TRUE);
    }
    void SetVisible(bool visible) override
    {
        visible_ = visible;
        ShowIfPlaced();
    }
    void SetEnabled(bool enabled) override { EnableWindow(window_, enabled ? TRUE : FALSE); }
    void SetFont(const TFont* font) override
    {
        if (font == nullptr)
            return;
        font_ = FontOf(*font);
        textColor_ = ColorOf(font->Color());
        SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    void SetFocus() override { ::SetFocus(window_); }
    bool HasFocus() const override { return GetFocus() == window_; }
    void Repaint() override { RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

    // Text in the control's colour on the dialog face.
    HBRUSH ControlColor(HDC dc) override
    {
        SetTextColor(dc, textColor_);
        SetBkMode(dc, TRANSPARENT);
        return GetSysColorBrush(COLOR_BTNFACE);
    }

protected:
    // The font text is drawn in: the control's, or the system's until it has one.
    HGDIOBJ DrawingFont() const { return font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT); }
    // ControlColor of a control with a window's face (edit, list): text in the
    // font's colour on the window colour.
    HBRUSH WindowControlColor(HDC dc) const
    {
        SetTextColor(dc, textColor_);
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }
    // Puts another window in this one's place (a style that only creation sets changed):
    // same parent, place (also in Tab order), size, font, tab stop, enabled state and
    // visibility.
    void ReplaceWindow(HWND replacement)
    {
        constexpr auto tabStop = static_cast<LONG_PTR>(WS_TABSTOP);
        SetWindowLongPtrW(replacement, GWL_STYLE,
            (GetWindowLongPtrW(replacement, GWL_STYLE) & ~tabStop) | (GetWindowLongPtrW(window_, GWL_STYLE) & tabStop));
        RECT place;
        GetWindowRect(window_, &place);
        MapWindowPoints(HWND_DESKTOP, GetParent(window_), reinterpret_cast<POINT*>(&place), 2);
        ::SetParent(replacement, GetParent(window_));
        SetWindowPos(replacement, window_, place.left, place.top, place.right - place.left, place.bottom - place.top,
            SWP_NOACTIVATE);
        EnableWindow(replacement, IsWindowEnabled(window_));
        SendMessageW(replacement, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        DetachWindow(window_);
        DestroyWindow(window_);
        window_ = replacement;
        AttachWindow(window_, this, subclass_);
        ShowIfPlaced();
    }
    COLORREF TextColor() const { return textColor_; }

private:
    // A control without a parent waits hidden on the parking window.
    void ShowIfPlaced() { ShowWindow(window_, visible_ && placed_ ? SW_SHOWNA : SW_HIDE); }

    HWND window_;
    bool subclass_;
    HFONT font_ = nullptr;
    COLORREF textColor_ = 0;
    bool visible_ = true;
    bool placed_ = false;
};

// A child window of the given system or own class on the parking window.
HWND CreateChild(const wchar_t* className, DWORD style, DWORD exStyle = 0);
