// The list box keeps the class library's semantics, and its peer is told of every
// change: the null backend's view, which reads the list only when told, stays in
// step with it, whether changes are shown at once or batched in an update.
#include <memory>

#include <gtest/gtest.h>

#include "ListBoxCases.h"
#include "NullTesting.h"
#include "classlib/Exceptions.h"
#include "classlib/Form.h"

namespace {

class ListBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<TForm>(nullptr);
        list_ = new TListBox(form_.get());
        list_->SetParent(form_.get());
        list_->SetBounds(0, 0, 240, 200);
        list_->SetMultiSelect(true);
    }

    NullListBoxPeer& View() const { return PeerOf<NullListBoxPeer>(list_); }

    void Fill(const ListItems& items, int current, const ListRows& selected)
    {
        list_->Items()->InsertStrings(0, items);
        if (!items.empty())
            list_->SetItemIndex(current);
        for (int row : selected)
            list_->SetSelected(row, true);
    }

    // The class layer's state, and the view showing exactly that.
    void ExpectState(const ListItems& items, int current, const ListRows& selected)
    {
        TStrings& strings = *list_->Items();
        ASSERT_EQ(strings.Count(), static_cast<int>(items.size()));
        ListRows flagged;
        for (int i = 0; i < strings.Count(); ++i) {
            EXPECT_EQ(strings[i], items[static_cast<std::size_t>(i)]) << "item " << i;
            if (list_->Selected(i))
                flagged.insert(i);
        }
        EXPECT_EQ(flagged, selected);
        EXPECT_EQ(list_->SelCount(), static_cast<int>(selected.size()));
        EXPECT_EQ(list_->ItemIndex(), current);

        EXPECT_EQ(View().Rows, items) << "view's rows";
        ListRows shownSelected;
        for (std::size_t i = 0; i < View().Selected.size(); ++i) {
            if (View().Selected[i])
                shownSelected.insert(static_cast<int>(i));
        }
        EXPECT_EQ(shownSelected, selected) << "view's selection";
        EXPECT_EQ(View().Current, current) << "view's current row";
    }

    std::unique_ptr<TForm> form_;
    TListBox* list_ = nullptr;
};

#include "ListBoxSharedTests.h"

TEST_F(ListBoxTest, MoveCarriesTheDataWord)
{
    Fill({"A", "B", "C"}, 0, {});
    TObject marker;
    list_->Items()->SetObjects(2, &marker);
    list_->Items()->Move(2, 0);
    EXPECT_EQ(list_->Items()->Objects(0), &marker);
    EXPECT_EQ(list_->Items()->Objects(2), nullptr);
}

// What the user does in the view is what the list reports; the program's own
// changes afterwards start from there.
TEST_F(ListBoxTest, TheUsersSelectionIsWhatTheListReports)
{
    Fill({"A", "B", "C", "D", "E"}, 0, {});
    View().Select(1, 3, true);
    View().MoveCurrent(3);
    EXPECT_EQ(list_->SelCount(), 3);
    EXPECT_EQ(list_->ItemIndex(), 3);
    View().Select(2, 2, false);
    ExpectState({"A", "B", "C", "D", "E"}, 3, {1, 3});
    list_->DeleteSelected();
    ExpectState({"A", "C", "E"}, 2, {});
}

TEST_F(ListBoxTest, DoubleClickRunsOnDblClickWithTheItemCurrent)
{
    Fill({"A", "B", "C"}, 0, {});
    std::vector<int> seen; // the current item at each call
    list_->OnDblClick = [&](TObject* sender) {
        EXPECT_EQ(sender, list_);
        seen.push_back(list_->ItemIndex());
    };
    View().MoveCurrent(2);
    View().DoubleClick();
    EXPECT_EQ(seen, std::vector<int> {2});
}

} // namespace
