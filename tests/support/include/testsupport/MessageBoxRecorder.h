// The application's message boxes answered with OK and recorded instead of shown.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "classlib/Application.h"

class WidgetSetStandIn;

// While alive, every message box is answered with IDOK and kept (the widget set in
// use is decorated); the rest of the desktop is the real one. `onShow` runs while
// each box is up, to look at the windows at that moment.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(std::function<void()> onShow = {});
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<MessageBoxRequest>& Shown() const { return shown_; }

private:
    std::vector<MessageBoxRequest> shown_;
    std::function<void()> onShow_;
    std::unique_ptr<WidgetSetStandIn> standIn_;
};
