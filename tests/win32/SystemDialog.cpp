/*
 * Answers modal dialogs from a second thread, because the thread that opens them is held in the
 * dialog's loop. For each answer the worker polls for a visible dialog of the constructing thread,
 * records its caption, static texts and icon, runs the answer and polls until the window is gone.
 * The records are shared without a lock, so they are read only after the join in Results(). The
 * object must therefore exist before the first dialog opens.
 */
#include "SystemDialog.h"

#include <chrono>
#include <utility>

// After <windows.h>: the file dialogs' control ids.
#include <dlgs.h>

#include "WindowText.h"

namespace {

using namespace std::chrono_literals;

constexpr char dialogClass[] = "#32770";

struct Search {
    DWORD thread;
    HWND found;
};

BOOL CALLBACK TakeDialogOfThread(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<Search*>(data);
    char name[16] {};
    GetClassNameA(window, name, sizeof name);
    // Other programs' dialogs share this class, so the thread is checked as well. Returning TRUE
    // goes on to the next window, FALSE ends the search.
    if (GetWindowThreadProcessId(window, nullptr) != search.thread || std::string(name) != dialogClass
        || !IsWindowVisible(window))
        return TRUE;
    search.found = window;
    return FALSE;
}

HWND DialogOfThread(DWORD thread)
{
    Search search {thread, nullptr};
    EnumWindows(TakeDialogOfThread, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK ReadStatic(HWND child, LPARAM data)
{
    auto& shown = *reinterpret_cast<ShownDialog*>(data);
    char name[16] {};
    GetClassNameA(child, name, sizeof name);
    if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name, -1, "Static", -1) != CSTR_EQUAL)
        return TRUE;
    // An icon control has no text worth keeping; it only counts when an image is set.
    if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        shown.HasIcon = SendMessageW(child, STM_GETICON, 0, 0) != 0;
    else if (std::string text = WindowText(child); !text.empty())
        shown.Texts.push_back(std::move(text));
    return TRUE;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

} // namespace

// The records get their final size before the thread starts, so the worker's references into them
// stay valid.
SystemDialogAnswers::SystemDialogAnswers(HWND owner, std::vector<DialogAnswer> answers) : shown_(answers.size())
{
    // Taken here, since inside the lambda it would be the worker's own id.
    const DWORD programThread = GetCurrentThreadId();
    thread_ = std::thread([this, owner, programThread, answers = std::move(answers)] {
        for (std::size_t i = 0; i < answers.size(); ++i) {
            ShownDialog& shown = shown_[i];
            HWND dialog = nullptr;
            // Giving up leaves this record and the later ones with Seen false.
            if (!WaitFor([&] { return (dialog = DialogOfThread(programThread)) != nullptr; }, 20s))
                return;
            // The dialog fills itself in while it starts: give it a moment.
            std::this_thread::sleep_for(300ms);
            shown.Seen = true;
            shown.Caption = WindowText(dialog);
            EnumChildWindows(dialog, ReadStatic, reinterpret_cast<LPARAM>(&shown));
            shown.OwnerEnabled = IsWindowEnabled(owner) != FALSE;
            answers[i](dialog);
            shown.Closed = WaitFor([&] { return !IsWindow(dialog); }, 10s);
            if (!shown.Closed) {
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                return;
            }
        }
    });
}

SystemDialogAnswers::~SystemDialogAnswers()
{
    if (thread_.joinable())
        thread_.join();
}

const std::vector<ShownDialog>& SystemDialogAnswers::Results()
{
    // Blocks while answers are outstanding, up to 20 s for a dialog that never comes.
    if (thread_.joinable())
        thread_.join();
    return shown_;
}

void PressDialogButton(HWND dialog, int id)
{
    // Posted, so the worker does not wait for the dialog to handle the press.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void ChooseInFileDialog(HWND dialog, const std::string& names)
{
    // The name box: a combo box in the Explorer-style dialogs, an edit box in others.
    const int box = GetDlgItem(dialog, cmb13) != nullptr ? cmb13 : edt1;
    SetDlgItemTextA(dialog, box, names.c_str());
    PressDialogButton(dialog, IDOK);
}
