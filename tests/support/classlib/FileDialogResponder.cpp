#include "testsupport/FileDialogResponder.h"

#include <utility>

FileDialogResponder::FileDialogResponder(TFileDialogResponder answer)
{
    SetFileDialogResponderForTesting([this, answer = std::move(answer)](const FileDialogRequest& request) {
        asked_.push_back(request);
        return answer(request);
    });
}

FileDialogResponder::FileDialogResponder(FileDialogResult answer)
    : FileDialogResponder([answer = std::move(answer)](const FileDialogRequest&) { return answer; })
{
}

FileDialogResponder::~FileDialogResponder()
{
    SetFileDialogResponderForTesting({});
}
