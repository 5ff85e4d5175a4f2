// Opening and saving list files.
#include <string>
#include <vector>

#include "SampleListBlocks.h"
#include "StrandleU.h"
#include "listfile/list_file.h"

// The file's paths go in as one block in file order: in front of the current
// item, or at the end of the list when there is none. A file that cannot be
// read or written is reported by the application's exception display, naming
// the file and the reason, with the list left as it was.
void TForm1::ListOpenBitBtnClick(TObject* /*Sender*/)
{
    if (!OpenDialog2->Execute())
        return;
    FListFileName = OpenDialog2->FileName();
    // A pipe or a device could keep the window waiting for good.
    const std::vector<std::string> paths = listfile::read(FListFileName, listfile::ListSource::RegularFileOnly);
    InsertBlock(*ListBox1, InsertionIndex(*ListBox1, ListBox1->Items()->Count()), paths);
}

// Every item is written, even those that Open List will skip.
void TForm1::ListSaveBitBtnClick(TObject* /*Sender*/)
{
    SaveDialog2->SetFileName(FListFileName);
    if (!SaveDialog2->Execute())
        return;
    FListFileName = SaveDialog2->FileName();
    const TStrings& items = *ListBox1->Items();
    std::vector<std::string> paths;
    paths.reserve(items.Count());
    for (int i = 0; i < items.Count(); ++i)
        paths.push_back(items.Strings(i));
    listfile::write(FListFileName, paths);
}
