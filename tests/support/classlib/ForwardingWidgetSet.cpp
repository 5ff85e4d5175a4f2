/*
 * Passes each desktop call to the wrapped widget set, so a subclass overrides only what it wants
 * to answer. WidgetSetStandIn puts such a decorator in place: it keeps the replaced set alive
 * while the decorator refers to it, and installs it again at the end.
 */
#include "testsupport/ForwardingWidgetSet.h"

#include <utility>

// The peer comes straight from the inner set, so later calls on it do not pass through this
// decorator.
std::unique_ptr<FormPeer> ForwardingWidgetSet::CreateForm(FormCallbacks callbacks)
{
    return inner_.CreateForm(std::move(callbacks));
}
std::unique_ptr<ButtonPeer> ForwardingWidgetSet::CreateButton(ButtonCallbacks callbacks)
{
    return inner_.CreateButton(std::move(callbacks));
}
std::unique_ptr<EditPeer> ForwardingWidgetSet::CreateEdit(EditCallbacks callbacks)
{
    return inner_.CreateEdit(std::move(callbacks));
}
std::unique_ptr<CheckBoxPeer> ForwardingWidgetSet::CreateCheckBox(CheckBoxCallbacks callbacks)
{
    return inner_.CreateCheckBox(std::move(callbacks));
}
std::unique_ptr<LabelPeer> ForwardingWidgetSet::CreateLabel()
{
    return inner_.CreateLabel();
}
std::unique_ptr<BevelPeer> ForwardingWidgetSet::CreateBevel()
{
    return inner_.CreateBevel();
}
std::unique_ptr<ImagePeer> ForwardingWidgetSet::CreateImage()
{
    return inner_.CreateImage();
}
std::unique_ptr<ListBoxPeer> ForwardingWidgetSet::CreateListBox(const ListBoxSource& source, ListBoxCallbacks callbacks)
{
    return inner_.CreateListBox(source, std::move(callbacks));
}

void ForwardingWidgetSet::Initialize()
{
    inner_.Initialize();
}
// Runs inside the inner set; calls that set makes on itself do not come back to a subclass's
// overrides.
void ForwardingWidgetSet::RunLoop()
{
    inner_.RunLoop();
}
void ForwardingWidgetSet::Quit()
{
    inner_.Quit();
}
void ForwardingWidgetSet::Beep()
{
    inner_.Beep();
}

int ForwardingWidgetSet::ScreenPixelsPerInch()
{
    return inner_.ScreenPixelsPerInch();
}

void ForwardingWidgetSet::ProcessEvents()
{
    inner_.ProcessEvents();
}
void ForwardingWidgetSet::RunInBackground(const std::function<void()>& work)
{
    inner_.RunInBackground(work);
}

int ForwardingWidgetSet::ShowMessageBox(const MessageBoxRequest& request)
{
    return inner_.ShowMessageBox(request);
}
FileDialogResult ForwardingWidgetSet::ExecuteFileDialog(const FileDialogRequest& request)
{
    return inner_.ExecuteFileDialog(request);
}

std::optional<std::string> ForwardingWidgetSet::ReadResource(const std::string& path)
{
    return inner_.ReadResource(path);
}
bool ForwardingWidgetSet::ImageExists(const std::string& imageName)
{
    return inner_.ImageExists(imageName);
}

// Owning the replaced set is essential: the decorator holds only a reference to it.
WidgetSetStandIn::WidgetSetStandIn(std::unique_ptr<WidgetSet> standIn) : replaced_(InstallWidgetSet(std::move(standIn)))
{
}

// With B installed over A and C over B, ending C brings back B, and ending B brings back A. Any
// other order would reinstall the wrong set.
WidgetSetStandIn::~WidgetSetStandIn()
{
    // A moved-from stand-in replaced nothing.
    if (replaced_)
        InstallWidgetSet(std::move(replaced_));
}
