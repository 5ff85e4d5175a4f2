// The list box's state lives here, in TListBox::ItemList: the items with their data
// words and selected flags, the number of selected items and the current index. The
// peer only shows them (it reads them through ListBoxSource) and reports the user's
// changes back.
#include "classlib/ListBox.h"

#include <algorithm>

#include "classlib/Exceptions.h"
#include "peers/WidgetSet.h"

// The changing methods a program calls check the index, change the items and only then ask
// Immediate() whether to tell the peer, so the peer reads the new state. Between calls selCount_
// equals the number of items with the selected flag set, and a current_ of -1 means no current
// item.
class TListBox::ItemList final : public TStrings, public ListBoxSource {
public:
    // data is a plain pointer that the list stores and hands back; removing an item does not
    // delete what it points to.
    struct Item {
        std::string text;
        TObject* data = nullptr;
        bool selected = false;
    };

    void Attach(ListBoxPeer* peer) { peer_ = peer; }
    void SetSingleSelection(bool single) { singleSelection_ = single; }

    // TStrings
    int Count() const override { return static_cast<int>(items_.size()); }
    const std::string& Strings(int index) const override { return At(index).text; }
    TObject* Objects(int index) const override { return At(index).data; }
    void SetObjects(int index, TObject* data) override { At(index).data = data; }

    void Insert(int index, const std::string& text) override { InsertStrings(index, {text}); }

    void InsertStrings(int index, const std::vector<std::string>& texts) override
    {
        // An index equal to Count() is valid and appends. The check comes before the test for no
        // texts, so a bad index throws even then.
        if (index < 0 || index > Count())
            throw EListError(index);
        if (texts.empty())
            return;
        const bool wasEmpty = items_.empty();
        std::vector<Item> block;
        block.reserve(texts.size());
        for (const std::string& text : texts)
            block.push_back({text, nullptr, false});
        items_.insert(
            items_.begin() + index, std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
        // The current index keeps its value, except in a list that was empty.
        if (wasEmpty)
            current_ = 0;
        if (Immediate())
            peer_->RowsInserted(index, static_cast<int>(texts.size()));
    }

    void Delete(int index) override
    {
        // At() throws for a bad index before anything changes. The count is corrected before the
        // erase because the flag disappears with the item.
        if (At(index).selected)
            --selCount_;
        items_.erase(items_.begin() + index);
        // The index is only capped, not shifted: with 5 items and current 4, a deletion gives 3;
        // with current 2, deleting item 0 leaves 2, which now names the following item.
        KeepCurrentInside();
        if (Immediate())
            peer_->RowsRemoved(index, 1);
    }

    void Clear() override
    {
        items_.clear();
        selCount_ = 0;
        current_ = -1;
        if (Immediate())
            peer_->Reset();
    }

    // Delete then insert, done as one rotation of the items in between.
    void Move(int from, int to) override
    {
        if (from == to)
            return;
        At(from);
        At(to);
        // The moved item arrives unselected, as a newly inserted one would, but keeps its data
        // word.
        if (items_[static_cast<std::size_t>(from)].selected) {
            items_[static_cast<std::size_t>(from)].selected = false;
            --selCount_;
        }
        const auto first = items_.begin();
        if (from < to) {
            // With A B C D E, from 1 and to 3, the range B C D turns until C is first: A C D B E.
            // The other branch turns the same range until its last item is first.
            std::rotate(first + from, first + from + 1, first + to + 1);
        } else {
            std::rotate(first + to, first + from, first + from + 1);
        }
        // The deletion pulled a current index on the last item back by one.
        if (current_ == Count() - 1)
            current_ = Count() - 2;
        if (Immediate()) {
            const int low = std::min(from, to), high = std::max(from, to);
            peer_->RowsChanged(low, high);
            peer_->SelectionChanged(low, high);
            peer_->CurrentChanged();
        }
    }

    // Selection
    bool Selected(int index) const { return At(index).selected; }

    void SetSelected(int index, bool selected)
    {
        // Checked before ClearFlags(), so a bad index leaves the old selection standing.
        At(index);
        if (singleSelection_) {
            // One selected item at most, and it is the current one.
            ClearFlags();
            // In single selection, deselecting an index, even one that was not selected, clears
            // the whole selection and leaves current_ alone.
            if (selected) {
                SetFlag(index, true);
                current_ = index;
            }
            if (Immediate()) {
                peer_->SelectionChanged(0, Count() - 1);
                peer_->CurrentChanged();
            }
            return;
        }
        SetFlag(index, selected);
        if (Immediate())
            peer_->SelectionChanged(index, index);
    }

    void SetAll(bool selected)
    {
        if (items_.empty())
            return;
        for (int i = 0; i < Count(); ++i)
            SetFlag(i, selected);
        if (Immediate())
            peer_->SelectionChanged(0, Count() - 1);
    }

    int SelCount() const { return selCount_; }

    void SetCurrent(int index)
    {
        if (index < -1 || index >= Count())
            throw EListError(index);
        current_ = index;
        // In single selection the selected item follows the current one, and -1 leaves nothing
        // selected; in multiple selection the flags stay as they are.
        if (singleSelection_) {
            ClearFlags();
            if (index >= 0)
                SetFlag(index, true);
            if (Immediate() && !items_.empty())
                peer_->SelectionChanged(0, Count() - 1);
        }
        if (Immediate())
            peer_->CurrentChanged();
    }

    void DeleteSelected()
    {
        if (selCount_ == 0)
            return;
        std::erase_if(items_, [](const Item& item) { return item.selected; });
        selCount_ = 0;
        KeepCurrentInside();
        // The removed rows may lie scattered over the list, so the peer rereads everything instead
        // of hearing of each row.
        if (Immediate())
            peer_->Reset();
    }

    // What the user did in the peer.
    void UserSelected(int first, int last, bool selected)
    {
        // The peer's range is clipped, not rejected: with 5 items, a range of -1 to 9 sets flags 0
        // to 4. Nothing is reported back, since the change came from the peer.
        last = std::min(last, Count() - 1);
        for (int i = std::max(first, 0); i <= last; ++i)
            SetFlag(i, selected);
    }
    void UserMovedCurrent(int index) { current_ = index < Count() ? index : -1; }

    // ListBoxSource
    const std::string& Text(int index) const override { return items_[static_cast<std::size_t>(index)].text; }
    // There is no range check here, unlike in Selected(): the peer must ask only for indexes from
    // 0 to Count() - 1.
    bool IsSelected(int index) const override { return items_[static_cast<std::size_t>(index)].selected; }
    int Current() const override { return current_; }

protected:
    void SetUpdateState(bool updating) override
    {
        // Acts only at the end of the outermost update, and only if a change was held back, so an
        // update without changes costs no Reset().
        if (!updating && pending_ && peer_ != nullptr) {
            pending_ = false;
            peer_->Reset();
        }
    }

private:
    const Item& At(int index) const
    {
        if (index < 0 || index >= Count())
            throw EListError(index);
        return items_[static_cast<std::size_t>(index)];
    }
    Item& At(int index) { return const_cast<Item&>(std::as_const(*this).At(index)); }

    // Keeps selCount_ in step: a flag that already has the wanted value returns early and is not
    // counted twice. Callers must pass an index within the list.
    void SetFlag(int index, bool selected)
    {
        Item& item = items_[static_cast<std::size_t>(index)];
        if (item.selected == selected)
            return;
        item.selected = selected;
        selCount_ += selected ? 1 : -1;
    }
    void ClearFlags()
    {
        for (Item& item : items_)
            item.selected = false;
        selCount_ = 0;
    }
    void KeepCurrentInside()
    {
        if (current_ >= Count())
            current_ = Count() - 1;
    }
    // True when the peer is to hear of a change now; inside BeginUpdate/EndUpdate the
    // peer reads everything again once, at the end.
    bool Immediate()
    {
        // Asking has an effect: inside an update it marks the change as pending, so a changing
        // method that skipped the call would leave the peer showing old rows.
        if (peer_ == nullptr)
            return false;
        if (UpdateCount() == 0)
            return true;
        pending_ = true;
        return false;
    }

    std::vector<Item> items_;
    int selCount_ = 0;
    int current_ = -1;
    bool singleSelection_ = true;
    bool pending_ = false;
    // Not owned; null until the constructor attaches the peer and again once the destructor
    // begins.
    ListBoxPeer* peer_ = nullptr;
};

TListBox::TListBox(TComponent* Owner) : TWinControl(Owner), items_(std::make_unique<ItemList>())
{
    // items_ must exist before this call, because the peer is given it as its source.
    AttachPeer(CurrentWidgetSet().CreateListBox(*items_,
        {
            .SelectionChanged
            = [this](int first, int last, bool selected) { items_->UserSelected(first, last, selected); },
            .CurrentChanged = [this](int index) { items_->UserMovedCurrent(index); },
            .DoubleClicked =
                [this] {
                    RunFromLoop([this] {
                        if (OnDblClick && !Loading())
                            OnDblClick(this);
                    });
                },
            .KeyPressed =
                [this](WORD key, TShiftState shift) {
                    // key is captured by reference so that a change to it inside the lambda
                    // reaches the return below, which answers true for a key set to 0.
                    RunFromLoop([this, &key, shift] {
                        if (OnKeyDown && !Loading())
                            OnKeyDown(this, key, shift);
                    });
                    return key == 0;
                },
        }));
    items_->Attach(&peer());
    SelectionModeChanged();
    peer().SetItemHeight(itemHeight_);
}

TListBox::~TListBox()
{
    // The peer reads the items: it goes first.
    items_->Attach(nullptr);
    DestroyPeer();
}

ListBoxPeer& TListBox::peer() const
{
    return static_cast<ListBoxPeer&>(*Peer());
}

TStrings* TListBox::Items() const
{
    return items_.get();
}
bool TListBox::Selected(int index) const
{
    return items_->Selected(index);
}
void TListBox::SetSelected(int index, bool selected)
{
    items_->SetSelected(index, selected);
}
int TListBox::SelCount() const
{
    return items_->SelCount();
}
int TListBox::ItemIndex() const
{
    return items_->Current();
}
void TListBox::SetItemIndex(int index)
{
    items_->SetCurrent(index);
}
void TListBox::DeleteSelected()
{
    items_->DeleteSelected();
}
void TListBox::ClearSelection()
{
    items_->SetAll(false);
}
void TListBox::SelectAll()
{
    if (multiSelect_)
        items_->SetAll(true);
}

void TListBox::SetMultiSelect(bool multi)
{
    multiSelect_ = multi;
    SelectionModeChanged();
}

void TListBox::SetExtendedSelect(bool extended)
{
    extendedSelect_ = extended;
    SelectionModeChanged();
}

void TListBox::SetItemHeight(int height)
{
    itemHeight_ = height;
    peer().SetItemHeight(height);
}

void TListBox::SelectionModeChanged()
{
    // extendedSelect_ counts only together with multiSelect_, so the two may be set in either
    // order. The items and the peer get the mode together, as both act on it.
    items_->SetSingleSelection(!multiSelect_);
    peer().SetSelectionMode(!multiSelect_ ? ListSelectionMode::Single
            : extendedSelect_             ? ListSelectionMode::Extended
                                          : ListSelectionMode::Multiple);
}
