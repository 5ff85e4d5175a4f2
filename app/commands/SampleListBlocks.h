// Block operations on the sample list, shared by the commands that fill and
// reorder it. Whole blocks keep long lists quick: one insertion of 100,000
// names, one repaint for a batch of moves.
#pragma once

#include <string>
#include <vector>

#include "classlib/ListBox.h"

// Where a command's names go: the current item's index, or `noCurrentItem`
// when the list reports none.
inline int InsertionIndex(TListBox& list, int noCurrentItem)
{
    const int current = list.ItemIndex();
    return current >= 0 ? current : noCurrentItem;
}

// Inserts `names` in their order at `index`, unselected. Like inserting them
// one by one from the last to the first at `index`, the current index keeps
// its value, except that an empty list gets its first item as current.
inline void InsertBlock(TListBox& list, int index, const std::vector<std::string>& names)
{
    if (!names.empty())
        list.Items()->InsertStrings(index, names);
}

// Holds the list's repaint during a batch of changes, however the batch ends.
class ListUpdate {
public:
    explicit ListUpdate(TStrings& items) : items_(items) { items_.BeginUpdate(); }
    ~ListUpdate() { items_.EndUpdate(); }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;

private:
    TStrings& items_;
};
