#include "testsupport/MessageBoxRecorder.h"

MessageBoxRecorder::MessageBoxRecorder(std::function<void()> onShow)
{
    Application->SetMessageBoxResponderForTesting([this, onShow = std::move(onShow)](const MessageBoxRequest& request) {
        shown_.push_back(request);
        if (onShow)
            onShow();
        return IDOK;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    Application->SetMessageBoxResponderForTesting({});
}
