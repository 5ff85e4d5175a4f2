#include "classlib/Application.h"

#include "classlib/Exceptions.h"
#include "classlib/Form.h"
#include "classlib/MessageText.h"
#include "peers/WidgetSet.h"

#include <new>
#include <stdexcept>
#include <string>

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

// Every box, on every backend, shows long names by their two ends.
int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    const MessageBoxRequest request {FitForMessageBox(text), caption, static_cast<UINT>(flags)};
    if (responder_)
        return responder_(request);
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
    try {
        handler();
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        MessageBox(std::string("Internal error: ") + kNotFinished + ".", title_, MB_OK | MB_ICONERROR);
    }
}
