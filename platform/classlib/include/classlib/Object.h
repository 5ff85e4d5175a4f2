// The root of the class hierarchy and the shape of a plain event.
#pragma once

#include <functional>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event handler: the sender is the component whose event fired.
using TNotifyEvent = std::function<void(TObject* Sender)>;
