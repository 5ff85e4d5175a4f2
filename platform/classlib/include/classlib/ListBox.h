// TListBox: a list of strings with selected flags and a current (focused) item.
//
// State: items, data words, selected flags and the current index live here (in the
// list's TStrings, ListBox.cpp); the backend's ListBoxPeer shows them and reports what
// the user changes (selection, focus, double-click).
//
// Semantics kept from the class library, whatever the backend's list control does:
// - an insertion leaves the current index's value as it is, wherever the item goes,
//   except that the first item inserted into an empty list becomes current (index 0);
// - inserted items are not selected; other items keep their flags;
// - a deletion keeps the current index's value, pulled back to the last item when it
//   falls off the end (-1 for an empty list);
// - Move(from, to) is delete then insert: text and data word move, the moved item is
//   not selected.
//
// Speed: blocks (InsertStrings, DeleteSelected) cost one update of the view. Outside
// Items()->BeginUpdate()/EndUpdate() every other change is shown at once, which is
// cheap for one change but not for a loop over thousands of items: put such loops
// (moving the selected items, selecting many) inside an update.
#pragma once

#include <memory>

#include "classlib/Control.h"
#include "classlib/Strings.h"

class ListBoxPeer;

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* Owner);
    ~TListBox() override;

    TStrings* Items() const;

    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    // The focused item, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Deletes every selected item in one pass; the others keep their order.
    void DeleteSelected();
    void ClearSelection();
    void SelectAll();

    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multi);
    // With MultiSelect: click, Shift+click and Ctrl+click (on) or click toggles (off).
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool extended);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);

    TNotifyEvent OnDblClick;
    // A key pressed while the list has the focus, before the list moves or selects.
    TKeyEvent OnKeyDown;

private:
    class ItemList;
    ListBoxPeer& peer() const;
    void SelectionModeChanged();

    std::unique_ptr<ItemList> items_;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
    int itemHeight_ = 16;
};
