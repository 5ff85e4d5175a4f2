// The backend-neutral part of the driver: forms and controls found through the
// class layer, and the event loop run through the application object.
#include <chrono>
#include <thread>

#include "AppDriver.h"
#include "classlib/Application.h"
#include "classlib/Form.h"

namespace driver {

TForm& FindForm(const std::string& formName)
{
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        auto* form = dynamic_cast<TForm*>(Application->Components(i));
        if (form != nullptr && form->Name() == formName)
            return *form;
    }
    throw DriverError("no form named " + formName);
}

TControl& FindControl(const std::string& formName, const std::string& componentName)
{
    auto* control = dynamic_cast<TControl*>(FindForm(formName).FindComponent(componentName));
    if (control == nullptr)
        throw DriverError("no control named " + componentName + " on " + formName);
    return *control;
}

std::string Describe(const TControl& control)
{
    std::string name = control.Name();
    for (const TControl* c = control.Parent(); c != nullptr; c = c->Parent()) {
        if (dynamic_cast<const TForm*>(c) != nullptr)
            return c->Name() + "." + name;
    }
    return name;
}

void ProcessEvents()
{
    Application->ProcessMessages();
}

bool ProcessEventsUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace driver
