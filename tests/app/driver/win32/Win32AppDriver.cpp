// The driver on the Win32 backend: the system's own window messages sent or posted
// to the real windows behind the class layer's peers, as input from the user
// arrives (see ../README.md for the table of messages).
#include <string>

#include "AppDriver.h"
#include "ShellDrop.h"
#include "WindowText.h"
#include "classlib/CheckBox.h"
#include "classlib/Edit.h"
#include "classlib/Form.h"
#include "classlib/ListBox.h"
#include "win32/Win32Peer.h"
#include "win32/Win32Text.h"

namespace driver {
namespace {
// Turns a control into the live window that the rest of the driver sends to. A form answers
// through its own handle, other controls through their peer. The result is never null: a control
// without a peer, or one whose window has been destroyed, ends in a DriverError.
HWND WindowOf(const TControl& control)
{
    HWND window = nullptr;
    if (const auto* form = dynamic_cast<const TForm*>(&control))
        window = const_cast<TForm*>(form)->Handle();
    else if (control.Peer() != nullptr)
        window = HandleOf(control.Peer());
    if (window == nullptr || IsWindow(window) == FALSE)
        throw DriverError("no window shown for " + Describe(control));
    return window;
}

// Input reaches a window only while it and every window it sits in take input.
bool TakesInput(HWND window)
{
    for (HWND at = window; at != nullptr; at = GetParent(at)) {
        // A single disabled ancestor is enough to refuse input, even though the child's own flag
        // still says enabled.
        if (IsWindowEnabled(at) == FALSE)
            return false;
        // GetParent returns the owner for an owned top-level window, so the walk ends at the first
        // window without WS_CHILD. Otherwise a dialog whose owner is disabled while it is open
        // would count as disabled too.
        if ((GetWindowLongPtrW(at, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return true;
}

// The list's window with the class layer's gathered row changes pushed to it.
HWND ListWindow(const TListBox& list)
{
    // Pending events must run before the lookup, or the row counts and positions read from the
    // window would lag behind the list.
    ProcessEvents();
    return WindowOf(list);
}

int RowCount(HWND list)
{
    return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
}

// The row's centre on the list's client area, scrolled into view first.
LPARAM RowCentre(HWND list, int row)
{
    if (row < 0 || row >= RowCount(list))
        throw DriverError("the list has no row " + std::to_string(row));
    RECT item {}, client {};
    GetClientRect(list, &client);
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    // A row cut off at either edge counts as out of view. Scrolling moves the row, so its
    // rectangle is asked for again; the old one would aim the click at a different row.
    if (item.top < client.top || item.bottom > client.bottom) {
        SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    // A row from 0 to 120 across and 32 to 48 down gives the point (60, 40).
    return MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
}

// Holds Shift or Ctrl down in the keyboard state while alive, as the user's hand does.
class HeldModifier {
public:
    explicit HeldModifier(Modifier modifier)
        : key_(modifier == Modifier::Shift   ? VK_SHIFT
                : modifier == Modifier::Ctrl ? VK_CONTROL
                                             : 0)
    {
        // The high bit, 0x80, marks a key as down in the keyboard state.
        Set(0x80);
    }
    // Writes "up" rather than the state found at construction, so a modifier already held before
    // is released as well.
    ~HeldModifier() { Set(0); }
    HeldModifier(const HeldModifier&) = delete;
    HeldModifier& operator=(const HeldModifier&) = delete;

    // The same modifier as a mouse message carries it in wParam, so the message and the keyboard
    // state agree.
    WPARAM Keys() const { return key_ == VK_SHIFT ? MK_SHIFT : key_ == VK_CONTROL ? MK_CONTROL : 0; }

private:
    // Changes one entry and writes the whole table back, leaving the other keys alone. With no
    // modifier key_ is 0 and nothing is touched.
    void Set(BYTE state) const
    {
        if (key_ == 0)
            return;
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[key_] = state;
        SetKeyboardState(keys);
    }

    int key_;
};

WPARAM VirtualKey(Key key)
{
    switch (key) {
    case Key::Delete:
        return VK_DELETE;
    case Key::Enter:
        return VK_RETURN;
    case Key::Escape:
        return VK_ESCAPE;
    case Key::Tab:
        return VK_TAB;
    case Key::Backspace:
        return VK_BACK;
    case Key::Space:
        break;
    }
    return VK_SPACE;
}
} // namespace

// A control that takes no input ignores the click silently, as it would a user's. The message is
// sent, not posted, so the click has been handled on return.
void Click(const TControl& control)
{
    HWND window = WindowOf(control);
    if (TakesInput(window))
        SendMessageW(window, BM_CLICK, 0, 0);
}

void Toggle(const TCheckBox& box)
{
    Click(box);
}

// Replaces the whole text key by key: select everything, erase it with Backspace, then send one
// WM_CHAR for each UTF-16 unit. The edit passes through every partial text: "ab" over "x" shows an
// empty text, "a", then "ab".
void Type(const TEdit& edit, const std::string& text)
{
    HWND window = WindowOf(edit);
    if (!TakesInput(window))
        return;
    Focus(edit);
    SendMessageW(window, EM_SETSEL, 0, -1);
    SendMessageW(window, WM_CHAR, VK_BACK, 1);
    for (const wchar_t unit : Widen(text))
        SendMessageW(window, WM_CHAR, unit, 1);
}

// Sets the whole text in one message, without the partial texts of Type and without moving the
// focus.
void Paste(const TEdit& edit, const std::string& text)
{
    HWND window = WindowOf(edit);
    if (!TakesInput(window))
        return;
    const std::wstring wide = Widen(text);
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

void ClickRow(const TListBox& list, int row, Modifier modifier)
{
    HWND window = ListWindow(list);
    if (!TakesInput(window))
        return;
    const LPARAM at = RowCentre(window, row);
    // Lives to the end of the function, so the modifier is down for both the press and the
    // release.
    const HeldModifier held(modifier);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | held.Keys(), at);
    SendMessageW(window, WM_LBUTTONUP, held.Keys(), at);
}

void DoubleClickRow(const TListBox& list, int row)
{
    HWND window = ListWindow(list);
    if (!TakesInput(window))
        return;
    const LPARAM at = RowCentre(window, row);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
    // Windows reports the second press of a double click as WM_LBUTTONDBLCLK in place of a second
    // WM_LBUTTONDOWN, so the first full click must come before it.
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
}

void Focus(const TControl& control)
{
    HWND window = WindowOf(control);
    // The top-level window is activated before the focus is set, so that activation cannot move
    // the focus away from the control afterwards.
    SetForegroundWindow(GetAncestor(window, GA_ROOT));
    SetActiveWindow(GetAncestor(window, GA_ROOT));
    SetFocus(window);
    ProcessEvents();
}

void PressKey(Key key)
{
    HWND focused = GetFocus();
    if (focused == nullptr)
        throw DriverError("no control has the keyboard focus");
    const WPARAM virtualKey = VirtualKey(key);
    const auto scanCode = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC));
    // Posted so that the keys pass through the message loop, where dialog keys and character
    // translation are handled. The low bits hold a repeat count of 1 and the scan code starts at
    // bit 16; the release also sets bits 30 and 31. Scan code 0x1C gives 0x001C0001 down and
    // 0xC01C0001 up.
    PostMessageW(focused, WM_KEYDOWN, virtualKey, 1 | (scanCode << 16));
    PostMessageW(focused, WM_KEYUP, virtualKey, 1 | (scanCode << 16) | (LPARAM {3} << 30));
    ProcessEvents();
}

// The character Alt with the letter makes, as TranslateMessage posts it: the loop's
// IsDialogMessage hands it to the control whose caption underlines the letter.
void PressAccessKey(char letter)
{
    HWND focused = GetFocus();
    if (focused == nullptr)
        throw DriverError("no control has the keyboard focus");
    // Bit 29 of a key message says that Alt is down.
    constexpr LPARAM altHeld = LPARAM {1} << 29;
    PostMessageW(focused, WM_SYSCHAR, static_cast<WPARAM>(letter), 1 | altHeld);
    ProcessEvents();
}

void RequestClose(const TForm& form)
{
    SendMessageW(WindowOf(form), WM_CLOSE, 0, 0);
}

void MinimizeAndRestore(const TForm& form)
{
    HWND window = WindowOf(form);
    ShowWindow(window, SW_MINIMIZE);
    // Lets the form handle being minimized before it is restored. Events from the restore itself
    // are left for the caller to process.
    ProcessEvents();
    ShowWindow(window, SW_RESTORE);
}

void DropFiles(const TControl& target, const std::vector<std::string>& paths)
{
    // The shell hands the drop to the first window up from the target that accepts files.
    HWND window = WindowOf(target);
    // The climb stops at the top-level window and does not go on to its owner, so a form that
    // accepts no files ends in the error below.
    while (window != nullptr && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0)
        window = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(window) : nullptr;
    if (window == nullptr)
        throw DriverError(Describe(target) + " refused the drag: no window of it accepts files");
    if (!TakesInput(window))
        throw DriverError(Describe(target) + " refused the drag: its window takes no input");
    HDROP drop = MakeShellDrop(paths);
    // Once posted, the drop belongs to the window that receives it; only a failed post leaves it
    // to be freed here.
    if (PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0) == FALSE) {
        GlobalFree(drop);
        throw DriverError(Describe(target) + " did not take the drop");
    }
    ProcessEvents();
}

std::string ShownText(const TControl& control)
{
    return WindowText(WindowOf(control));
}

bool ShownEnabled(const TControl& control)
{
    return TakesInput(WindowOf(control));
}

bool ShownVisible(const TControl& control)
{
    return IsWindowVisible(WindowOf(control)) != FALSE;
}

bool ShownChecked(const TCheckBox& box)
{
    // A greyed third state counts as not checked.
    return SendMessageW(WindowOf(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

Rect ShownBounds(const TControl& control)
{
    HWND window = WindowOf(control);
    RECT place;
    GetWindowRect(window, &place);
    // Converts both corners from the screen to the top-level window's client area. With that
    // area's origin at (100, 200), a control from (130, 250) to (210, 275) becomes left 30, top
    // 50, width 80, height 25.
    MapWindowPoints(HWND_DESKTOP, GetAncestor(window, GA_ROOT), reinterpret_cast<POINT*>(&place), 2);
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

bool PaintedAsItStands(const TControl& control)
{
    // No update rectangle means no repaint is pending. The last FALSE keeps the question from
    // erasing the background.
    return GetUpdateRect(WindowOf(control), nullptr, FALSE) == FALSE;
}

bool FormShown(const TForm& form)
{
    // Asks for the handle directly instead of through WindowOf, so a form without a window answers
    // false rather than throwing.
    HWND window = const_cast<TForm&>(form).Handle();
    return window != nullptr && IsWindowVisible(window) != FALSE;
}

bool FormEnabled(const TForm& form)
{
    return IsWindowEnabled(WindowOf(form)) != FALSE;
}

std::string FormCaption(const TForm& form)
{
    return WindowText(WindowOf(form));
}

Point FormPosition(const TForm& form)
{
    RECT frame;
    GetWindowRect(WindowOf(form), &frame);
    return {frame.left, frame.top};
}

Size ClientSize(const TForm& form)
{
    RECT client;
    GetClientRect(WindowOf(form), &client);
    // A client rectangle starts at (0, 0), so right and bottom are the width and height.
    return {client.right, client.bottom};
}

const TControl* FocusedControl(const TForm& form)
{
    HWND focused = GetFocus();
    // IsChild is false for the form's own window, so focus on the form itself, or in another form,
    // gives null.
    if (focused == nullptr || IsChild(WindowOf(form), focused) == FALSE)
        return nullptr;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const auto* control = dynamic_cast<const TControl*>(form.Components(i));
        if (control != nullptr && control->Peer() != nullptr && HandleOf(control->Peer()) == focused)
            return control;
    }
    return nullptr;
}

// The rows are drawn from the list's own strings (the control holds no text of its
// own): as many rows as the control shows, each with the string it draws.
std::vector<std::string> ListItems(const TListBox& list)
{
    const int count = RowCount(ListWindow(list));
    TStrings& strings = *list.Items();
    std::vector<std::string> items;
    for (int row = 0; row < count; ++row)
        items.push_back(row < strings.Count() ? strings.Strings(row) : std::string());
    return items;
}

std::vector<int> SelectedRows(const TListBox& list)
{
    HWND window = ListWindow(list);
    std::vector<int> rows;
    for (int row = 0; row < RowCount(window); ++row) {
        // LB_GETSEL answers -1 on an error, which a plain non-zero test would take for a selected
        // row.
        if (SendMessageW(window, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0)
            rows.push_back(row);
    }
    return rows;
}

int FocusedRow(const TListBox& list)
{
    HWND window = ListWindow(list);
    // An empty list is answered with -1 here, so that a caret index is never mistaken for a row
    // that does not exist.
    return RowCount(window) == 0 ? -1 : static_cast<int>(SendMessageW(window, LB_GETCARETINDEX, 0, 0));
}

} // namespace driver
