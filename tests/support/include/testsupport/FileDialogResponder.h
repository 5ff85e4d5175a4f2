#pragma once
// File dialogs answered by the test instead of shown.
#include <vector>

#include "classlib/FileDialogResponderTesting.h"

// While alive, every file dialog is answered by `answer` and what each asked is
// kept; afterwards the real dialogs are back.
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
};
