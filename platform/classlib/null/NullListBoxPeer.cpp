/*
 * Keeps a copy of a list's rows and flags in step with its source. A notice from the class layer
 * must come after the source has changed, because the new values are read from there. The user's
 * actions go the other way: the copy changes first, then the callback reports it.
 */
#include "null/NullPeers.h"

void NullListBoxPeer::RowsInserted(int first, int count)
{
    std::vector<std::string> rows;
    std::vector<bool> flags;
    for (int i = first; i < first + count; ++i) {
        rows.push_back(source_.Text(i));
        flags.push_back(source_.IsSelected(i));
    }
    // With 3 rows, first 1 and count 2, the new rows become 1 and 2 and old row 1 becomes 3.
    Rows.insert(Rows.begin() + first, rows.begin(), rows.end());
    Selected.insert(Selected.begin() + first, flags.begin(), flags.end());
    Current = source_.Current();
}

void NullListBoxPeer::RowsRemoved(int first, int count)
{
    Rows.erase(Rows.begin() + first, Rows.begin() + first + count);
    Selected.erase(Selected.begin() + first, Selected.begin() + first + count);
    Current = source_.Current();
}

void NullListBoxPeer::RowsChanged(int first, int last)
{
    for (int i = first; i <= last; ++i)
        Rows[static_cast<std::size_t>(i)] = source_.Text(i);
}

void NullListBoxPeer::SelectionChanged(int first, int last)
{
    for (int i = first; i <= last; ++i)
        Selected[static_cast<std::size_t>(i)] = source_.IsSelected(i);
}

void NullListBoxPeer::Reset()
{
    // Emptied first because RowsInserted adds to the rows already there.
    Rows.clear();
    Selected.clear();
    RowsInserted(0, source_.Count());
    Current = source_.Current();
}

void NullListBoxPeer::Select(int first, int last, bool selected)
{
    for (int i = first; i <= last; ++i)
        Selected[static_cast<std::size_t>(i)] = selected;
    callbacks_.SelectionChanged(first, last, selected);
}

void NullListBoxPeer::MoveCurrent(int index)
{
    Current = index;
    callbacks_.CurrentChanged(index);
}
