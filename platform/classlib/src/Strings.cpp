/*
 * Builds compound list operations from the virtual calls of a concrete list, inside a nested
 * update count whose outermost start and end reach SetUpdateState().
 */
#include "classlib/Strings.h"

#include "classlib/Exceptions.h"

void TStrings::InsertStrings(int index, const std::vector<std::string>& texts)
{
    BeginUpdate();
    try {
        for (std::size_t i = 0; i < texts.size(); ++i)
            Insert(index + static_cast<int>(i), texts[i]);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Move(int from, int to)
{
    if (from == to)
        return;
    // Checked before Delete(), or a bad target would lose the item.
    if (to < 0 || to >= Count())
        throw EListError(to);
    const std::string text = Strings(from);
    TObject* data = Objects(from);
    BeginUpdate();
    try {
        Delete(from);
        // The target is the final position: moving 1 to 3 in A B C D deletes B, then inserts it at
        // 3, giving A C D B.
        Insert(to, text);
        SetObjects(to, data);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::Add(const std::string& text)
{
    const int index = Count();
    Insert(index, text);
    return index;
}

void TStrings::BeginUpdate()
{
    if (updateCount_++ == 0)
        SetUpdateState(true);
}

void TStrings::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0)
        SetUpdateState(false);
}
