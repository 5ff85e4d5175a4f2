#include "classlib/Application.h"

#include <new>
#include <stdexcept>
#include <string>

#include "classlib/Exceptions.h"
#include "classlib/Form.h"
#include "classlib/MessageText.h"
#include "peers/WidgetSet.h"

// Never destroyed by the runtime: the toolkit may end the program with exit()
// from inside the loop (it does when the display goes away), and destroying
// the forms then, under the running loop, would crash. The entry destroys the
// forms at a normal end (entry/ProgramEnd.cpp).
TApplication* Application = new TApplication(nullptr);

TApplication::TApplication(TComponent* Owner) : TComponent(Owner)
{
}
TApplication::~TApplication() = default;

void TApplication::ComponentRemoved(TComponent* component)
{
    if (component == mainForm_)
        mainForm_ = nullptr;
}

void TApplication::Initialize()
{
    CurrentWidgetSet().Initialize();
}

void TApplication::Run()
{
    if (mainForm_ == nullptr)
        return;
    terminated_ = false;
    mainForm_->Show();
    if (!terminated_)
        CurrentWidgetSet().RunLoop();
}

void TApplication::Terminate()
{
    terminated_ = true;
    CurrentWidgetSet().Quit();
}

void TApplication::ProcessMessages()
{
    CurrentWidgetSet().ProcessEvents();
}

void TApplication::RunInBackground(const std::function<void()>& work)
{
    // However it ends, the application is idle again and what the user asked for
    // meanwhile (a close) follows, unless a handler still runs: it shows the work's
    // outcome first.
    class BusySpan {
    public:
        explicit BusySpan(TApplication& application) : application_(application), wasBusy_(application.busy_)
        {
            application_.busy_ = true;
        }
        ~BusySpan()
        {
            application_.busy_ = wasBusy_;
            if (application_.handling_ == 0)
                application_.RunWaitingHandlers();
        }
        BusySpan(const BusySpan&) = delete;
        BusySpan& operator=(const BusySpan&) = delete;

    private:
        TApplication& application_;
        bool wasBusy_;
    };

    std::exception_ptr failure;
    {
        const BusySpan busy(*this);
        CurrentWidgetSet().RunInBackground([&work, &failure] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        });
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Every box, on every backend, shows long names by their two ends.
int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    const MessageBoxRequest request {FitForMessageBox(text), caption, static_cast<UINT>(flags)};
    return CurrentWidgetSet().ShowMessageBox(request);
}

namespace {

constexpr char kNotFinished[] = "the command was not finished";

// What the display says of an exception. The program's own exceptions and the
// system's are runtime errors whose message is written for the user; the rest
// of what the standard library throws names only its type ("std::bad_alloc").
std::string UserMessage(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return std::string("Not enough memory: ") + kNotFinished + ".";
    if (dynamic_cast<const std::runtime_error*>(&error) != nullptr)
        return error.what();
    return std::string("Internal error: ") + kNotFinished + " (" + error.what() + ").";
}

} // namespace

void TApplication::ShowException(const std::exception& error)
{
    MessageBox(UserMessage(error), title_, MB_OK | MB_ICONERROR);
}

void TApplication::HandleEvent(const std::function<void()>& handler)
{
    // The backend drops what it sees of the user's input while work runs; this
    // catches what reaches a control all the same (a message sent to it directly).
    if (busy_)
        return;
    ++handling_;
    try {
        handler();
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        MessageBox(std::string("Internal error: ") + kNotFinished + ".", title_, MB_OK | MB_ICONERROR);
    }
    if (--handling_ == 0)
        RunWaitingHandlers();
}

void TApplication::HandleEventWhenIdle(std::function<void()> handler)
{
    if (busy_) {
        waiting_.push_back(std::move(handler));
        return;
    }
    HandleEvent(handler);
}

void TApplication::RunWaitingHandlers()
{
    if (busy_)
        return;
    std::vector<std::function<void()>> handlers;
    handlers.swap(waiting_);
    for (const auto& handler : handlers)
        HandleEvent(handler);
}
