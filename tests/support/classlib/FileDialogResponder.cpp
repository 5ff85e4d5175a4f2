/*
 * Answers file dialogs from a test's function by installing a decorator over the widget set in
 * use. The responder owns the request list and the function, while the decorator only refers to
 * them; other desktop calls pass through.
 */
#include "testsupport/FileDialogResponder.h"

#include <utility>

#include "testsupport/ForwardingWidgetSet.h"

namespace {

class AnsweringDialogs final : public ForwardingWidgetSet {
public:
    AnsweringDialogs(WidgetSet& inner, std::vector<FileDialogRequest>& asked, const TFileDialogResponder& answer)
        : ForwardingWidgetSet(inner), asked_(asked), answer_(answer)
    {
    }

    FileDialogResult ExecuteFileDialog(const FileDialogRequest& request) override
    {
        // Recorded first, so the answering function already finds this request in Asked().
        asked_.push_back(request);
        return answer_(request);
    }

private:
    std::vector<FileDialogRequest>& asked_;
    const TFileDialogResponder& answer_;
};

} // namespace

// standIn_ is declared last, so it is built after the members it refers to and destroyed before
// them.
FileDialogResponder::FileDialogResponder(TFileDialogResponder answer)
    : answer_(std::move(answer)),
      standIn_(std::make_unique<WidgetSetStandIn>(WidgetSetStandIn::Of<AnsweringDialogs>(asked_, answer_)))
{
}

FileDialogResponder::FileDialogResponder(FileDialogResult answer)
    : FileDialogResponder([answer = std::move(answer)](const FileDialogRequest&) { return answer; })
{
}

FileDialogResponder::~FileDialogResponder() = default;
