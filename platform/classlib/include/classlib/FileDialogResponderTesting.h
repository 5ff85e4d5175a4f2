#pragma once
// A seam for tests: file dialogs answered by a function instead of shown.
#include <functional>

#include "classlib/Dialogs.h"

using TFileDialogResponder = std::function<FileDialogResult(const FileDialogRequest&)>;
// When set, Execute calls `responder` instead of showing a dialog; an empty
// function shows real dialogs again.
void SetFileDialogResponderForTesting(TFileDialogResponder responder);
