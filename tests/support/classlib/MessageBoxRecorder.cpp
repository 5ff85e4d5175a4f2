/*
 * Records message boxes and answers them at once, through a decorator installed over the widget
 * set in use. The recorder owns the list and the callback that the decorator refers to.
 */
#include "testsupport/MessageBoxRecorder.h"

#include <utility>

#include "testsupport/ForwardingWidgetSet.h"

namespace {

class RecordingBoxes final : public ForwardingWidgetSet {
public:
    RecordingBoxes(WidgetSet& inner, std::vector<MessageBoxRequest>& shown, const std::function<void()>& onShow)
        : ForwardingWidgetSet(inner), shown_(shown), onShow_(onShow)
    {
    }

    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        // Stored before the callback runs, so the callback can already read this box through
        // Shown().
        shown_.push_back(request);
        // Calling an empty std::function would throw.
        if (onShow_)
            onShow_();
        return IDOK;
    }

private:
    std::vector<MessageBoxRequest>& shown_;
    const std::function<void()>& onShow_;
};

} // namespace

MessageBoxRecorder::MessageBoxRecorder(std::function<void()> onShow)
    : onShow_(std::move(onShow)),
      standIn_(std::make_unique<WidgetSetStandIn>(WidgetSetStandIn::Of<RecordingBoxes>(shown_, onShow_)))
{
}

// Defined here because the header only declares WidgetSetStandIn, and unique_ptr needs the
// complete type to delete it.
MessageBoxRecorder::~MessageBoxRecorder() = default;
