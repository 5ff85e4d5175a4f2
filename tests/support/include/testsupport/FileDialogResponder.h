// File dialogs answered by the test instead of shown.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "classlib/Dialogs.h"

class WidgetSetStandIn;

using TFileDialogResponder = std::function<FileDialogResult(const FileDialogRequest&)>;

// While alive, every file dialog is answered by `answer` and what each asked is
// kept (the widget set in use is decorated); afterwards the real dialogs are back.
class FileDialogResponder {
public:
    explicit FileDialogResponder(TFileDialogResponder answer);
    // Every dialog answered with the same paths, or cancelled (nullopt).
    explicit FileDialogResponder(FileDialogResult answer);
    ~FileDialogResponder();
    FileDialogResponder(const FileDialogResponder&) = delete;
    FileDialogResponder& operator=(const FileDialogResponder&) = delete;

    const std::vector<FileDialogRequest>& Asked() const { return asked_; }

private:
    std::vector<FileDialogRequest> asked_;
    TFileDialogResponder answer_;
    std::unique_ptr<WidgetSetStandIn> standIn_;
};
