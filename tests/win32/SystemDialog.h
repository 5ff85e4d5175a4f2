// The system's own modal windows (a message box, a common file dialog) answered as
// a user answers them: from a thread of the test's own, while the program's thread
// waits inside the dialog's loop.
#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "system/WindowsHeaders.h"

// What one system dialog showed, read while it was up.
struct ShownDialog {
    bool Seen = false;
    std::string Caption;
    std::vector<std::string> Texts; // its static texts, in window order
    bool HasIcon = false;
    bool OwnerEnabled = true; // the window that opened it, while it was up
    bool Closed = false; // it went away after the answer
};

using DialogAnswer = std::function<void(HWND dialog)>;

class SystemDialogAnswers {
public:
    // For each answer in turn: waits (up to 20 s) for the next dialog of the calling
    // thread, reads it, runs the answer on it and waits for it to go. A dialog still
    // up 10 s after its answer is cancelled, so that the program's thread comes back
    // (Closed stays false), and the answers after it are not given.
    SystemDialogAnswers(HWND owner, std::vector<DialogAnswer> answers);
    ~SystemDialogAnswers();
    SystemDialogAnswers(const SystemDialogAnswers&) = delete;
    SystemDialogAnswers& operator=(const SystemDialogAnswers&) = delete;

    // Joins the answering thread, then what each dialog showed (Seen: it came).
    const std::vector<ShownDialog>& Results();

private:
    std::vector<ShownDialog> shown_;
    std::thread thread_;
};

// A press of the dialog's button with this id (IDOK, IDCANCEL).
void PressDialogButton(HWND dialog, int id);
// Fills a file dialog's name box and presses Open or Save.
void ChooseInFileDialog(HWND dialog, const std::string& names);
