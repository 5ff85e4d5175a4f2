// The one factory of the backend: it creates every peer and offers the services that
// are not controls (the loop, modal boxes and dialogs, resources). The backend linked
// with the class layer provides CreateDefaultWidgetSet(). Tests replace the desktop
// here and nowhere else: they install a widget set of their own (InstallWidgetSet),
// the null backend or one that decorates the real one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "peers/BevelPeer.h"
#include "peers/ButtonPeer.h"
#include "peers/CheckBoxPeer.h"
#include "peers/EditPeer.h"
#include "peers/FormPeer.h"
#include "peers/ImagePeer.h"
#include "peers/LabelPeer.h"
#include "peers/ListBoxPeer.h"

class WidgetSet {
public:
    virtual ~WidgetSet() = default;

    virtual std::unique_ptr<FormPeer> CreateForm(FormCallbacks callbacks) = 0;
    virtual std::unique_ptr<ButtonPeer> CreateButton(ButtonCallbacks callbacks) = 0;
    virtual std::unique_ptr<EditPeer> CreateEdit(EditCallbacks callbacks) = 0;
    virtual std::unique_ptr<CheckBoxPeer> CreateCheckBox(CheckBoxCallbacks callbacks) = 0;
    virtual std::unique_ptr<LabelPeer> CreateLabel() = 0;
    virtual std::unique_ptr<BevelPeer> CreateBevel() = 0;
    virtual std::unique_ptr<ImagePeer> CreateImage() = 0;
    virtual std::unique_ptr<ListBoxPeer> CreateListBox(const ListBoxSource& source, ListBoxCallbacks callbacks) = 0;

    // Starts the toolkit if it is not running yet.
    virtual void Initialize() = 0;
    // Runs the event loop until Quit.
    virtual void RunLoop() = 0;
    virtual void Quit() = 0;
    virtual void ProcessEvents() = 0;
    // The system's default beep (the display's bell).
    virtual void Beep() = 0;
    // Runs `work` on a thread of its own and returns once it has returned. Until
    // then the event loop runs: it paints the windows and drops the user's input
    // to them (also in ProcessEvents called meanwhile). `work` throws nothing.
    virtual void RunInBackground(const std::function<void()>& work) = 0;

    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    virtual FileDialogResult ExecuteFileDialog(const FileDialogRequest& request) = 0;

    // The bytes of a resource (path below the resource root, e.g. "forms/NoteU.dfm").
    virtual std::optional<std::string> ReadResource(const std::string& path) = 0;
    // True when an image of that name exists among the artwork.
    virtual bool ImageExists(const std::string& imageName) = 0;

    // The screen's pixels per inch, which forms are scaled to when they are read
    // (classlib/FormReader.h). A toolkit that scales its windows by the screen's
    // pixel ratio itself leaves this at 96, so that its forms keep their pixels.
    virtual int ScreenPixelsPerInch() { return 96; }
};

// The backend in use (created on first use).
WidgetSet& CurrentWidgetSet();
// Shuts the backend down (at the program's end, after the forms are gone).
void ReleaseWidgetSet();
// Makes `widgetSet` the one in use and returns the one it replaces (null when none was
// made yet). Peers already made stay with the widget set that made them.
std::unique_ptr<WidgetSet> InstallWidgetSet(std::unique_ptr<WidgetSet> widgetSet);
std::unique_ptr<WidgetSet> CreateDefaultWidgetSet();
