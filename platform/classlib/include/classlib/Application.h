#pragma once
// The application object: title, forms, the message loop, message boxes and the
// exception display. `Application` is the one instance.
#include <exception>
#include <functional>
#include <string>

#include "classlib/Component.h"
#include "system/MessageBoxFlags.h"

class TForm;

// What a message box would show (over-long lines already cut); a test hook receives it.
struct MessageBoxRequest {
    std::string Text;
    std::string Caption;
    UINT Flags = MB_OK;
};
// When set, MessageBox calls it instead of showing a box and returns its answer.
using TMessageBoxResponder = std::function<int(const MessageBoxRequest&)>;

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* Owner);
    ~TApplication() override;

    // Starts the backend (the Qt application object) if it is not running yet.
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

    // A modal message box; returns the IDxxx of the button pressed. Over-long
    // lines are shown by their two ends (classlib/MessageText.h).
    int MessageBox(const std::string& text, const std::string& caption, int flags);

    // The exception display: a message box captioned with Title, with the error icon
    // and the exception's message, or words for what the standard library throws
    // with no message but its type's name (memory running out, an internal error).
    void ShowException(const std::exception& error);
    // Runs handler as the loop runs every event handler: EAbort is dropped, any other
    // exception is shown by ShowException.
    void HandleEvent(const std::function<void()>& handler);

    // Test hook for MessageBox; pass an empty function to show real boxes again.
    void SetMessageBoxResponderForTesting(TMessageBoxResponder responder) { responder_ = std::move(responder); }

protected:
    void ComponentRemoved(TComponent* component) override;

private:
    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    TMessageBoxResponder responder_;
};

extern TApplication* Application;
