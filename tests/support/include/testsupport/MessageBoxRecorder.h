#pragma once
// The application's message boxes answered with OK and recorded instead of shown.
#include <functional>
#include <vector>

#include "classlib/Application.h"

// While alive, every message box is answered with IDOK and kept. `onShow` runs
// while each box is up, to look at the windows at that moment.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(std::function<void()> onShow = {});
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<MessageBoxRequest>& Shown() const { return shown_; }

private:
    std::vector<MessageBoxRequest> shown_;
};
