// Drives STRANDLEW's windows as a user does, through the real controls of the
// backend the class library was built with. The app-level cases are written once
// against these functions; each backend implements them in a folder of its own
// (see README.md). No toolkit type appears here: controls are the class layer's
// objects, text is UTF-8 (file names: the bytes the program holds).
//
// An operation that cannot reach what it acts on (no window or control shown for
// it, a drop refused) throws DriverError, which fails the test that called it.
#pragma once

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/FileDialogResponder.h"
#include "testsupport/MessageBoxRecorder.h"

class TCheckBox;
class TControl;
class TEdit;
class TForm;
class TListBox;

namespace driver {

class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Point {
    int X = 0;
    int Y = 0;
    bool operator==(const Point&) const = default;
};
struct Size {
    int Width = 0;
    int Height = 0;
    bool operator==(const Size&) const = default;
};
// A control's place on its form's client area.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const Rect&) const = default;
};

// For failure messages.
inline std::ostream& operator<<(std::ostream& out, const Point& p)
{
    return out << "(" << p.X << ", " << p.Y << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Size& s)
{
    return out << s.Width << "x" << s.Height;
}
inline std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.Left << ", " << r.Top << ") " << r.Width << "x" << r.Height;
}

enum class Modifier { None, Shift, Ctrl };
enum class Key { Delete, Enter, Escape, Tab, Space, Backspace };

// --- Finding (backend-neutral: the class layer's objects) ---

// The form named `formName` (its component name, "Form1"), or DriverError.
TForm& FindForm(const std::string& formName);
// The control `componentName` on that form, or DriverError.
TControl& FindControl(const std::string& formName, const std::string& componentName);
// The same, of a given kind.
template <class T> T& Find(const std::string& formName, const std::string& componentName)
{
    if (auto* control = dynamic_cast<T*>(&FindControl(formName, componentName)))
        return *control;
    throw DriverError(formName + "." + componentName + " is a control of another kind");
}
// "Form1.GoBitBtn", for messages.
std::string Describe(const TControl& control);

// --- Acting, as the user does ---

// A click on a button or check box (the left mouse button, or the button's click message).
void Click(const TControl& control);
// Turns a check box over, as a click on it does.
void Toggle(const TCheckBox& box);
// Replaces an edit box's text key by key (any script).
void Type(const TEdit& edit, const std::string& text);
// Replaces an edit box's text at once, as pasting does (for very long text).
void Paste(const TEdit& edit, const std::string& text);
// A click on a list row, plain or with Shift or Ctrl held.
void ClickRow(const TListBox& list, int row, Modifier modifier = Modifier::None);
void DoubleClickRow(const TListBox& list, int row);
// Makes the control's window active and gives the control the keyboard focus.
void Focus(const TControl& control);
// A key pressed and released on whatever control has the focus.
void PressKey(Key key);
// Alt with a letter (lower case) on whatever control has the focus: the access key
// of the caption that underlines it.
void PressAccessKey(char letter);
// The desktop's request to close the window (its close box, Alt+F4).
void RequestClose(const TForm& form);
// The window leaves the screen and comes back, as minimising and restoring it
// does: all of it must be painted again.
void MinimizeAndRestore(const TForm& form);
// Files dropped on the control (or bare form) from the file manager, in this order.
// Paths are bytes and need not be valid text.
void DropFiles(const TControl& target, const std::vector<std::string>& paths);

// --- Reading what the user sees on the screen ---

// A button's or check box's caption, an edit box's text, a label's text (access
// key markers as in the caption).
std::string ShownText(const TControl& control);
bool ShownEnabled(const TControl& control);
bool ShownVisible(const TControl& control);
bool ShownChecked(const TCheckBox& box);
Rect ShownBounds(const TControl& control);
// True when the screen shows the control as it stands now (nothing of it waits
// to be painted).
bool PaintedAsItStands(const TControl& control);

// A form's window: shown at all, taking input, its title, where its frame is and
// its client size.
bool FormShown(const TForm& form);
bool FormEnabled(const TForm& form);
std::string FormCaption(const TForm& form);
Point FormPosition(const TForm& form);
Size ClientSize(const TForm& form);
// The control of the form with the keyboard focus, or null.
const TControl* FocusedControl(const TForm& form);

// The list's rows as shown (UTF-8), the selected rows in order and the focused row (-1: none).
std::vector<std::string> ListItems(const TListBox& list);
std::vector<int> SelectedRows(const TListBox& list);
int FocusedRow(const TListBox& list);

// --- The event loop (backend-neutral) ---

// Handles the events waiting now.
void ProcessEvents();
// Handles events until `condition` holds; false when it still does not after `timeoutMs`.
bool ProcessEventsUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Runs `call` from the event loop, once it next handles its events. Any thread may post.
void Post(std::function<void()> call);
// Runs `call` on the event loop's thread and returns once it has run: at once on
// that thread, posted from another (the engine's, while the program runs it in the
// background and its loop goes on).
void RunOnLoopThread(const std::function<void()>& call);

// --- Dialogs (backend-neutral seams of the class layer) ---

// FileDialogResponder: while alive, every file dialog is answered by the test.
// MessageBoxRecorder: while alive, every message box is answered with OK and kept.
using FileDialogAnswers = ::FileDialogResponder;
using MessageBoxes = ::MessageBoxRecorder;

} // namespace driver
