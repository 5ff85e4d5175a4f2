/*
 * Makes the null peers and replaces a toolkit's event loop with a queue of functions. Post adds to
 * the queue under a mutex; RunLoop, ProcessEvents and RunInBackground take events out through
 * NextEvent and run them on the calling thread. Message boxes and file dialogs are recorded and
 * answered by a function instead of shown, and resources come from files under a root folder.
 */
#include "null/NullWidgetSet.h"

#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#include "system/MessageBoxFlags.h"

HWND NullFormPeer::NativeHandle()
{
#ifdef _WIN32
    return nullptr; // no window: the system's calls are not for this backend
#else
    // The peer derives from HWND__ here, so its own address serves as the handle.
    return this;
#endif
}

NullWidgetSet::NullWidgetSet(std::filesystem::path resourceRoot) : resourceRoot_(std::move(resourceRoot))
{
}

std::unique_ptr<FormPeer> NullWidgetSet::CreateForm(FormCallbacks callbacks)
{
    return std::make_unique<NullFormPeer>(std::move(callbacks));
}
std::unique_ptr<ButtonPeer> NullWidgetSet::CreateButton(ButtonCallbacks callbacks)
{
    return std::make_unique<NullButtonPeer>(std::move(callbacks));
}
std::unique_ptr<EditPeer> NullWidgetSet::CreateEdit(EditCallbacks callbacks)
{
    return std::make_unique<NullEditPeer>(std::move(callbacks));
}
std::unique_ptr<CheckBoxPeer> NullWidgetSet::CreateCheckBox(CheckBoxCallbacks callbacks)
{
    return std::make_unique<NullCheckBoxPeer>(std::move(callbacks));
}
std::unique_ptr<LabelPeer> NullWidgetSet::CreateLabel()
{
    return std::make_unique<NullLabelPeer>();
}
std::unique_ptr<BevelPeer> NullWidgetSet::CreateBevel()
{
    return std::make_unique<NullBevelPeer>();
}
std::unique_ptr<ImagePeer> NullWidgetSet::CreateImage()
{
    return std::make_unique<NullImagePeer>();
}
// The peer keeps a reference to source, which must outlive it.
std::unique_ptr<ListBoxPeer> NullWidgetSet::CreateListBox(const ListBoxSource& source, ListBoxCallbacks callbacks)
{
    return std::make_unique<NullListBoxPeer>(source, std::move(callbacks));
}

void NullWidgetSet::Post(std::function<void()> event)
{
    {
        const std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    changed_.notify_all();
}

std::function<void()> NullWidgetSet::NextEvent(bool wait, const bool* ended)
{
    std::unique_lock lock(mutex_);
    // With wait set, ended must not be null; it is read under the mutex.
    if (wait)
        changed_.wait(lock, [&] { return !events_.empty() || *ended; });
    // The queue decides, not ended, so events still queued when the work finishes are handed out
    // first.
    if (events_.empty())
        return {};
    std::function<void()> event = std::move(events_.front());
    events_.pop_front();
    // The lock is released on return, before the caller runs the event, so an event may itself
    // call Post.
    return event;
}

void NullWidgetSet::RunLoop()
{
    quit_ = false;
    while (!quit_) {
        // Does not wait: an empty queue ends the loop just as quit_ does.
        const std::function<void()> event = NextEvent(false, nullptr);
        if (!event)
            break;
        event();
    }
}

void NullWidgetSet::ProcessEvents()
{
    while (const std::function<void()> event = NextEvent(false, nullptr))
        event();
}

void NullWidgetSet::RunInBackground(const std::function<void()>& work)
{
    bool ended = false;
    std::thread worker([&] {
        work();
        {
            // Set under the mutex so the waiting thread cannot test the flag, miss the change and
            // then sleep through the notification.
            const std::lock_guard lock(mutex_);
            ended = true;
        }
        changed_.notify_all();
    });
    while (const std::function<void()> event = NextEvent(true, &ended))
        event();
    // The worker uses this function's locals by reference, so it must finish before they go.
    worker.join();
}

int NullWidgetSet::ShowMessageBox(const MessageBoxRequest& request)
{
    MessageBoxes.push_back(request);
    return AnswerMessageBox ? AnswerMessageBox(request) : IDOK;
}

FileDialogResult NullWidgetSet::ExecuteFileDialog(const FileDialogRequest& request)
{
    FileDialogs.push_back(request);
    return AnswerFileDialog ? AnswerFileDialog(request) : std::nullopt;
}

std::optional<std::string> NullWidgetSet::ReadResource(const std::string& path)
{
    if (resourceRoot_.empty())
        return std::nullopt;
    // Binary mode keeps line ends as they are in the file.
    std::ifstream file(resourceRoot_ / path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool NullWidgetSet::ImageExists(const std::string& imageName)
{
    return !resourceRoot_.empty() && std::filesystem::is_regular_file(resourceRoot_ / "artwork" / imageName);
}

std::unique_ptr<WidgetSet> CreateDefaultWidgetSet()
{
    return std::make_unique<NullWidgetSet>();
}
