// The list box keeps the class library's semantics (not Qt's) and its Qt view stays
// in step with them, whether changes are shown at once or batched in an update.
#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "LayerTesting.h"
#include "ListBoxCases.h"
#include "classlib/Exceptions.h"
#include "classlib/Form.h"
#include "classlib/ListBox.h"

namespace {

using Items = ListItems;
using Rows = ListRows;

class ListBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBounds(0, 0, 240, 200);
        list_ = new TListBox(form_.get());
        list_->SetParent(form_.get());
        list_->SetBounds(0, 0, 240, 200);
        list_->SetItemHeight(15);
        list_->SetMultiSelect(true);
    }

    void Fill(const Items& items, int current, const Rows& selected)
    {
        list_->Items()->InsertStrings(0, items);
        if (!items.empty())
            list_->SetItemIndex(current);
        for (int row : selected)
            list_->SetSelected(row, true);
    }

    // The class layer's state, and the view showing exactly that.
    void ExpectState(const Items& items, int current, const Rows& selected)
    {
        TStrings& strings = *list_->Items();
        ASSERT_EQ(strings.Count(), static_cast<int>(items.size()));
        Rows flagged;
        for (int i = 0; i < strings.Count(); ++i) {
            EXPECT_EQ(strings[i], items[static_cast<std::size_t>(i)]) << "item " << i;
            if (list_->Selected(i))
                flagged.insert(i);
        }
        EXPECT_EQ(flagged, selected);
        EXPECT_EQ(list_->SelCount(), static_cast<int>(selected.size()));
        EXPECT_EQ(list_->ItemIndex(), current);

        // The view shows the list by the time the event loop has run.
        QApplication::processEvents();
        QListView* view = WidgetFor<QListView>(list_);
        ASSERT_EQ(view->model()->rowCount(), strings.Count());
        Rows shownSelected;
        for (int i = 0; i < strings.Count(); ++i) {
            const QModelIndex index = view->model()->index(i, 0);
            EXPECT_EQ(index.data().toString().toStdString(), items[static_cast<std::size_t>(i)]) << "row " << i;
            if (view->selectionModel()->isSelected(index))
                shownSelected.insert(i);
        }
        EXPECT_EQ(shownSelected, selected) << "view's selection";
        const QModelIndex shownCurrent = view->selectionModel()->currentIndex();
        EXPECT_EQ(shownCurrent.isValid() ? shownCurrent.row() : -1, current) << "view's current row";
    }

    std::unique_ptr<TForm> form_;
    TListBox* list_ = nullptr;
};

#include "ListBoxSharedTests.h"

// Clicks and keys on the real view, as a script of steps and what the list reports.
struct UserStep {
    const char* what;
    std::function<void(QListView&)> act;
    Rows wantSelected;
    int wantCurrent;
};

void Click(QListView& view, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(
        view.viewport(), Qt::LeftButton, modifiers, view.visualRect(view.model()->index(row, 0)).center());
}

TEST_F(ListBoxTest, SelectionByMouseAndKeysIsWhatTheListReports)
{
    Fill({"A", "B", "C", "D", "E", "F"}, 0, {});
    form_->Show();
    QListView& view = *WidgetFor<QListView>(list_);
    const UserStep steps[] = {
        {"click B", [](QListView& v) { Click(v, 1); }, {1}, 1},
        {"ctrl+click D", [](QListView& v) { Click(v, 3, Qt::ControlModifier); }, {1, 3}, 3},
        {"shift+click F", [](QListView& v) { Click(v, 5, Qt::ShiftModifier); }, {3, 4, 5}, 5},
        {"ctrl+click E", [](QListView& v) { Click(v, 4, Qt::ControlModifier); }, {3, 5}, 4},
        {"click A", [](QListView& v) { Click(v, 0); }, {0}, 0},
        {"shift+down twice",
            [](QListView& v) {
                QTest::keyClick(&v, Qt::Key_Down, Qt::ShiftModifier);
                QTest::keyClick(&v, Qt::Key_Down, Qt::ShiftModifier);
            },
            {0, 1, 2}, 2},
        {"down", [](QListView& v) { QTest::keyClick(&v, Qt::Key_Down); }, {3}, 3},
    };
    for (const UserStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(view);
        Rows selected;
        for (int i = 0; i < list_->Items()->Count(); ++i) {
            if (list_->Selected(i))
                selected.insert(i);
        }
        EXPECT_EQ(selected, step.wantSelected);
        EXPECT_EQ(list_->SelCount(), static_cast<int>(step.wantSelected.size()));
        EXPECT_EQ(list_->ItemIndex(), step.wantCurrent);
    }
}

TEST_F(ListBoxTest, DoubleClickOnAnItemRunsOnDblClickWithThatItemCurrent)
{
    Fill({"A", "B", "C"}, 0, {});
    form_->Show();
    std::vector<std::pair<int, int>> seen; // (current, selected count) at each call
    list_->OnDblClick = [&](TObject* sender) {
        EXPECT_EQ(sender, list_);
        seen.emplace_back(list_->ItemIndex(), list_->SelCount());
    };
    QListView& view = *WidgetFor<QListView>(list_);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(2, 0)).center());
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>> {{2, 1}}));
    EXPECT_TRUE(list_->Selected(2));
}

// The sizes the program handles: a block of 100,000 names, every other one selected
// and moved up inside one update, then all selected deleted in one pass.
TEST_F(ListBoxTest, LargeListsStayInStepWithTheView)
{
    constexpr int kCount = 100000;
    Items names;
    for (int i = 0; i < kCount; ++i)
        names.push_back("sample" + std::to_string(i) + ".wav");
    form_->Show();
    list_->Items()->InsertStrings(0, names);
    TStrings& items = *list_->Items();
    items.BeginUpdate();
    for (int i = 1; i < kCount; i += 2)
        list_->SetSelected(i, true);
    items.EndUpdate();
    ASSERT_EQ(list_->SelCount(), kCount / 2);

    items.BeginUpdate();
    for (int i = 1; i < kCount; ++i) {
        if (!list_->Selected(i))
            continue;
        items.Move(i, i - 1);
        list_->SetSelected(i - 1, true);
    }
    items.EndUpdate();
    QListView& view = *WidgetFor<QListView>(list_);
    EXPECT_EQ(items[0], "sample1.wav");
    EXPECT_EQ(items[1], "sample0.wav");
    EXPECT_TRUE(list_->Selected(0));
    EXPECT_FALSE(list_->Selected(1));
    EXPECT_TRUE(view.selectionModel()->isSelected(view.model()->index(kCount - 2, 0)));
    EXPECT_FALSE(view.selectionModel()->isSelected(view.model()->index(kCount - 1, 0)));

    list_->DeleteSelected();
    ASSERT_EQ(items.Count(), kCount / 2);
    EXPECT_EQ(items[kCount / 2 - 1], "sample" + std::to_string(kCount - 2) + ".wav");
    EXPECT_EQ(view.model()->rowCount(), kCount / 2);
    EXPECT_TRUE(view.selectionModel()->selection().isEmpty());
    QApplication::processEvents(); // lays the view out and paints it
}

// Selecting thousands of scattered rows one call at a time, outside an update,
// reaches the view whole (pushed row by row, Qt's selection model would stall).
TEST_F(ListBoxTest, ScatteredSelectionsOutsideAnUpdateReachTheView)
{
    constexpr int kCount = 20'000;
    Items names;
    for (int i = 0; i < kCount; ++i)
        names.push_back("s" + std::to_string(i) + ".wav");
    list_->Items()->InsertStrings(0, names);
    for (int i = 0; i < kCount; i += 2)
        list_->SetSelected(i, true);
    list_->SetSelected(10, false);
    QApplication::processEvents();

    const QListView& view = *WidgetFor<QListView>(list_);
    EXPECT_EQ(list_->SelCount(), kCount / 2 - 1);
    EXPECT_EQ(view.selectionModel()->selectedRows().size(), kCount / 2 - 1);
    EXPECT_FALSE(view.selectionModel()->isSelected(view.model()->index(10, 0)));
    EXPECT_TRUE(view.selectionModel()->isSelected(view.model()->index(kCount - 2, 0)));
}

// A click that comes before the event loop has pushed a change acts on the list as
// the program left it: a plain click selects its row alone.
TEST_F(ListBoxTest, AClickAfterAProgramChangeSeesThatChange)
{
    Fill({"a.wav", "b.wav", "c.wav", "d.wav"}, 0, {});
    QApplication::processEvents();
    list_->SetSelected(1, true);
    QListView& view = *WidgetFor<QListView>(list_);
    const QRect row3 = view.visualRect(view.model()->index(3, 0));
    // Sent straight to the view, with no turn of the event loop before it.
    const QPointF at = row3.center();
    QMouseEvent press(
        QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(
        QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    QApplication::sendEvent(view.viewport(), &release);
    EXPECT_FALSE(list_->Selected(1));
    EXPECT_TRUE(list_->Selected(3));
    EXPECT_EQ(list_->SelCount(), 1);
    EXPECT_EQ(list_->ItemIndex(), 3);
}

} // namespace
