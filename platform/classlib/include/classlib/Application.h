// The application object: title, forms, the message loop, work run beside it,
// message boxes and the exception display. `Application` is the one instance.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "classlib/Component.h"
#include "system/MessageBoxFlags.h"

class TForm;

// What a message box shows (over-long lines already cut), as the backend receives it.
struct MessageBoxRequest {
    std::string Text;
    std::string Caption;
    UINT Flags = MB_OK;
};

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* Owner);
    ~TApplication() override;

    // Starts the backend (the toolkit's application object) if it is not running yet.
    void Initialize();

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // Creates a form owned by the application, hidden; the first becomes the main form.
    template <class F> void CreateForm(F*& reference)
    {
        reference = new F(this);
        if (mainForm_ == nullptr)
            mainForm_ = reference;
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until the main form closes
    // (or Terminate is called).
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles the events waiting now and returns.
    void ProcessMessages();

    // Runs `work` on a thread of its own and returns once it has ended, rethrowing
    // what it threw. Meanwhile the message loop runs on: the windows are painted
    // (uncovered, minimised and restored) and the user's input to them is dropped,
    // not kept for later, so no command can start until the work is done (a close
    // request waits for its end: HandleEventWhenIdle). `work` must not touch the
    // windows.
    void RunInBackground(const std::function<void()>& work);

    // A modal message box; returns the IDxxx of the button pressed. Over-long
    // lines are shown by their two ends (classlib/MessageText.h).
    int MessageBox(const std::string& text, const std::string& caption, int flags);

    // The exception display: a message box captioned with Title, with the error icon
    // and the exception's message, or words for what the standard library throws
    // with no message but its type's name (memory running out, an internal error).
    void ShowException(const std::exception& error);
    // Runs handler as the loop runs every event handler: EAbort is dropped, any other
    // exception is shown by ShowException. While work runs in the background the
    // handler is dropped: it answers input the user gave meanwhile.
    void HandleEvent(const std::function<void()>& handler);
    // Runs handler as HandleEvent does; while work runs in the background, it runs
    // once the work has ended and the event handler that started it has returned
    // (the handler shows the work's outcome first).
    void HandleEventWhenIdle(std::function<void()> handler);

protected:
    void ComponentRemoved(TComponent* component) override;

private:
    void RunWaitingHandlers();

    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    // True while work given to RunInBackground runs.
    bool busy_ = false;
    // How deep the event handlers running now are nested.
    int handling_ = 0;
    // Handlers kept by HandleEventWhenIdle while work ran in the background.
    std::vector<std::function<void()>> waiting_;
};

extern TApplication* Application;
