/*
 * Keeps one request from call to call and writes the chosen file back into it, so the next Execute
 * starts from the last choice.
 */
#include "classlib/Dialogs.h"

#include <utility>

#include "peers/WidgetSet.h"

TOpenDialog::TOpenDialog(TComponent* Owner) : TOpenDialog(Owner, FileDialogKind::Open)
{
}

TOpenDialog::TOpenDialog(TComponent* Owner, FileDialogKind kind) : TComponent(Owner)
{
    request_.Kind = kind;
    request_.Options = {ofHideReadOnly};
}

bool TOpenDialog::Execute()
{
    FileDialogResult result = CurrentWidgetSet().ExecuteFileDialog(request_);
    // A cancelled dialog leaves the earlier files_ and FileName as they were.
    if (!result || result->empty())
        return false;
    files_ = std::move(*result);
    request_.FileName = files_.front();
    return true;
}

TSaveDialog::TSaveDialog(TComponent* Owner) : TOpenDialog(Owner, FileDialogKind::Save)
{
}
