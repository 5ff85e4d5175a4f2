// The tests' one way to replace part of the desktop: a widget set that stands in for
// the one in use and passes every call on to it, except those a subclass answers
// itself (message boxes, file dialogs).
#pragma once

#include <memory>

#include "peers/WidgetSet.h"

class ForwardingWidgetSet : public WidgetSet {
public:
    explicit ForwardingWidgetSet(WidgetSet& inner) : inner_(inner) { }

    std::unique_ptr<FormPeer> CreateForm(FormCallbacks callbacks) override;
    std::unique_ptr<ButtonPeer> CreateButton(ButtonCallbacks callbacks) override;
    std::unique_ptr<EditPeer> CreateEdit(EditCallbacks callbacks) override;
    std::unique_ptr<CheckBoxPeer> CreateCheckBox(CheckBoxCallbacks callbacks) override;
    std::unique_ptr<LabelPeer> CreateLabel() override;
    std::unique_ptr<BevelPeer> CreateBevel() override;
    std::unique_ptr<ImagePeer> CreateImage() override;
    std::unique_ptr<ListBoxPeer> CreateListBox(const ListBoxSource& source, ListBoxCallbacks callbacks) override;

    void Initialize() override;
    void RunLoop() override;
    void Quit() override;
    void ProcessEvents() override;
    void Beep() override;
    int ScreenPixelsPerInch() override;
    void RunInBackground(const std::function<void()>& work) override;

    int ShowMessageBox(const MessageBoxRequest& request) override;
    FileDialogResult ExecuteFileDialog(const FileDialogRequest& request) override;

    std::optional<std::string> ReadResource(const std::string& path) override;
    bool ImageExists(const std::string& imageName) override;

private:
    WidgetSet& inner_;
};

// While alive, a widget set made by `decorate` from the one in use is installed in
// its place; afterwards the one it decorated is back. Nested stand-ins end in the
// reverse order of their start, as objects on the stack do.
class WidgetSetStandIn {
public:
    template <class Decorator, class... Args> static WidgetSetStandIn Of(Args&&... args)
    {
        WidgetSet& inner = CurrentWidgetSet();
        return WidgetSetStandIn(std::make_unique<Decorator>(inner, std::forward<Args>(args)...));
    }
    ~WidgetSetStandIn();
    WidgetSetStandIn(WidgetSetStandIn&& other) noexcept = default;
    WidgetSetStandIn& operator=(WidgetSetStandIn&&) = delete;

private:
    explicit WidgetSetStandIn(std::unique_ptr<WidgetSet> standIn);

    std::unique_ptr<WidgetSet> replaced_;
};
