// Forms and controls found through the class layer, whatever the backend.
#include "AppDriver.h"
#include "classlib/Application.h"
#include "classlib/Form.h"

namespace driver {

TForm& FindForm(const std::string& formName)
{
    // Looks only through the components the application object lists, and the first form with the
    // name wins.
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        auto* form = dynamic_cast<TForm*>(Application->Components(i));
        if (form != nullptr && form->Name() == formName)
            return *form;
    }
    throw DriverError("no form named " + formName);
}

TControl& FindControl(const std::string& formName, const std::string& componentName)
{
    // A cast from null gives null, so a missing component and one that is no control end in the
    // same error.
    auto* control = dynamic_cast<TControl*>(FindForm(formName).FindComponent(componentName));
    if (control == nullptr)
        throw DriverError("no control named " + componentName + " on " + formName);
    return *control;
}

std::string Describe(const TControl& control)
{
    std::string name = control.Name();
    // The walk starts above the control, so a form gets its bare name, while a button inside a
    // panel on Form1 is still "Form1.GoBitBtn".
    for (const TControl* c = control.Parent(); c != nullptr; c = c->Parent()) {
        if (dynamic_cast<const TForm*>(c) != nullptr)
            return c->Name() + "." + name;
    }
    return name;
}

} // namespace driver
