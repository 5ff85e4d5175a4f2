// The list box's peer shows rows it does not own: it reads them from a ListBoxSource
// (the class layer's items, flags and current index) when told what changed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "classlib/Control.h"
#include "peers/ControlPeer.h"

class ListBoxSource {
public:
    virtual int Count() const = 0;
    virtual const std::string& Text(int index) const = 0;
    virtual bool IsSelected(int index) const = 0;
    virtual int Current() const = 0;

protected:
    ~ListBoxSource() = default;
};

struct ListBoxCallbacks {
    // The user changed the flags of rows first..last (inclusive) to selected.
    std::function<void(int first, int last, bool selected)> SelectionChanged;
    std::function<void(int index)> CurrentChanged; // the user moved the focus
    std::function<void()> DoubleClicked;
    // A key pressed on the list, before the list handles it; true: the key was taken
    // and the list must not handle it.
    std::function<bool(WORD key, TShiftState shift)> KeyPressed;
};

enum class ListSelectionMode { Single, Multiple, Extended };

class ListBoxPeer : public ControlPeer {
public:
    virtual void SetSelectionMode(ListSelectionMode mode) = 0;
    virtual void SetItemHeight(int height) = 0;

    // Fine-grained changes, each after the source has changed.
    virtual void RowsInserted(int first, int count) = 0;
    virtual void RowsRemoved(int first, int count) = 0;
    // Texts of rows first..last changed (count unchanged).
    virtual void RowsChanged(int first, int last) = 0;
    // Selected flags of rows first..last changed. The view shows them by the time it
    // next paints or takes input; a backend may gather such changes until then.
    virtual void SelectionChanged(int first, int last) = 0;
    virtual void CurrentChanged() = 0;
    // Anything may have changed: read everything again.
    virtual void Reset() = 0;
};
