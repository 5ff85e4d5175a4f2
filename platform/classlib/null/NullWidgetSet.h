// The null backend: a widget set with no toolkit, for the class layer's own tests on
// every system. Its peers (null/NullPeers.h) record what they are told; message boxes
// and file dialogs are recorded and answered by the functions the test gives; the
// resources are files below a folder. Its loop runs the events the test posts.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

#include "null/NullPeers.h"
#include "peers/WidgetSet.h"

class NullWidgetSet final : public WidgetSet {
public:
    // Resources are read from below `resourceRoot` (none when it is empty).
    explicit NullWidgetSet(std::filesystem::path resourceRoot = {});

    std::unique_ptr<FormPeer> CreateForm(FormCallbacks callbacks) override;
    std::unique_ptr<ButtonPeer> CreateButton(ButtonCallbacks callbacks) override;
    std::unique_ptr<EditPeer> CreateEdit(EditCallbacks callbacks) override;
    std::unique_ptr<CheckBoxPeer> CreateCheckBox(CheckBoxCallbacks callbacks) override;
    std::unique_ptr<LabelPeer> CreateLabel() override;
    std::unique_ptr<BevelPeer> CreateBevel() override;
    std::unique_ptr<ImagePeer> CreateImage() override;
    std::unique_ptr<ListBoxPeer> CreateListBox(const ListBoxSource& source, ListBoxCallbacks callbacks) override;

    void Initialize() override { }
    // Runs the posted events until Quit, or until none is left: with no toolkit,
    // nothing else could ever arrive.
    void RunLoop() override;
    void Quit() override { quit_ = true; }
    // Runs the events posted up to now.
    void ProcessEvents() override;
    // Runs `work` on a thread of its own, and meanwhile the events posted (by the
    // test, or by the work itself as a user would act during it) on this thread, as
    // a toolkit's loop runs on; an event the work posted before it ended runs
    // before the call returns.
    void RunInBackground(const std::function<void()>& work) override;
    // Counted, not heard.
    void Beep() override { ++Beeps; }
    int ScreenPixelsPerInch() override { return PixelsPerInch; }

    int ShowMessageBox(const MessageBoxRequest& request) override;
    FileDialogResult ExecuteFileDialog(const FileDialogRequest& request) override;

    std::optional<std::string> ReadResource(const std::string& path) override;
    bool ImageExists(const std::string& imageName) override;

    // An event for the loop, as the user's action or the system's would come; any
    // thread may post.
    void Post(std::function<void()> event);

    // How the test answers: by default every box with IDOK, every dialog cancelled.
    std::function<int(const MessageBoxRequest&)> AnswerMessageBox;
    std::function<FileDialogResult(const FileDialogRequest&)> AnswerFileDialog;
    // What was asked, in order.
    std::vector<MessageBoxRequest> MessageBoxes;
    std::vector<FileDialogRequest> FileDialogs;
    int Beeps = 0;
    // The screen the forms are scaled to when they are read.
    int PixelsPerInch = 96;

private:
    // Takes the next event, or none when `ended` holds first (or at once when `wait`
    // is off and none is waiting).
    std::function<void()> NextEvent(bool wait, const bool* ended);

    std::filesystem::path resourceRoot_;
    bool quit_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> events_;
};

// The null peer behind a control made on the null backend.
template <class Peer> Peer& NullPeerOf(ControlPeer* peer)
{
    return dynamic_cast<Peer&>(*peer);
}
