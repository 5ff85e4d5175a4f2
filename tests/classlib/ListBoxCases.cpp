/*
 * Spells out how a list box's items, current index and selected rows change under edits, and which
 * index a bad call must report. Each row carries its starting list, a lambda that acts on the list
 * and the expected outcome, so a test only fills, calls and compares. The tables are built on the
 * first call and then shared, which keeps them independent of the order in which static objects
 * are initialised.
 */
#include "ListBoxCases.h"

const std::vector<ListBoxEditCase>& ListBoxEditCases()
{
    // The current index is a position and does not follow its item, while selected flags do. With
    // x, y, z, current 1 and row 2 selected, inserting at 0 leaves current at 1, now x, and moves
    // the flag to 3. Current changes when it would fall past the end, when the list becomes empty
    // (-1) or when an empty list gets its first item (0).
    static const std::vector<ListBoxEditCase> cases {
        {"InsertIntoEmptyListMakesItCurrent", {}, -1, {}, [](TListBox& l) { l.Items()->Insert(0, "a"); }, {"a"}, 0, {}},
        {"InsertAboveCurrentKeepsTheIndex", {"x", "y", "z"}, 1, {2}, [](TListBox& l) { l.Items()->Insert(0, "a"); },
            {"a", "x", "y", "z"}, 1, {3}},
        {"InsertAtCurrentMakesTheNewItemCurrent", {"x", "y", "z"}, 1, {1},
            [](TListBox& l) { l.Items()->Insert(1, "a"); }, {"x", "a", "y", "z"}, 1, {2}},
        {"AddBelowCurrent", {"x", "y"}, 0, {0}, [](TListBox& l) { l.Items()->Add("a"); }, {"x", "y", "a"}, 0, {0}},
        {"BlockInsertKeepsOrderAndFlags", {"x", "y", "z"}, 1, {0, 2},
            [](TListBox& l) {
                // New rows arrive unselected: x keeps its flag at 0, and z takes its flag from 2
                // to 4.
                l.Items()->InsertStrings(1, {"a", "b"});
            },
            {"x", "a", "b", "y", "z"}, 1, {0, 4}},
        {"BlockInsertIntoEmptyList", {}, -1, {},
            [](TListBox& l) {
                // The first of the new items becomes current, not the last one inserted.
                l.Items()->InsertStrings(0, {"a", "b", "c"});
            },
            {"a", "b", "c"}, 0, {}},
        {"MoveUpUnselectsTheMovedItem", {"A", "B", "C", "D"}, 0, {1, 3}, [](TListBox& l) { l.Items()->Move(3, 2); },
            {"A", "B", "D", "C"}, 0, {1}},
        {"MoveDownAcrossItems", {"A", "B", "C", "D"}, 1, {0, 1}, [](TListBox& l) { l.Items()->Move(0, 2); },
            {"B", "C", "A", "D"}, 1, {0}},
        {"MoveFromLastPullsCurrentBack", {"A", "B", "C"}, 2, {}, [](TListBox& l) { l.Items()->Move(2, 0); },
            {"C", "A", "B"}, 1, {}},
        {"DeleteKeepsOtherFlags", {"A", "B", "C", "D"}, 1, {0, 2}, [](TListBox& l) { l.Items()->Delete(1); },
            {"A", "C", "D"}, 1, {0, 1}},
        {"DeleteLastPullsCurrentBack", {"A", "B", "C"}, 2, {}, [](TListBox& l) { l.Items()->Delete(2); }, {"A", "B"}, 1,
            {}},
        {"DeleteSelectedInOnePass", {"A", "B", "C", "D"}, 0, {1, 2}, [](TListBox& l) { l.DeleteSelected(); },
            {"A", "D"}, 0, {}},
        {"DeleteSelectedPullsCurrentBack", {"A", "B", "C", "D"}, 3, {0, 2, 3}, [](TListBox& l) { l.DeleteSelected(); },
            {"B"}, 0, {}},
        {"DeleteLastItemLeavesNoCurrent", {"A"}, 0, {0}, [](TListBox& l) { l.DeleteSelected(); }, {}, -1, {}},
        {"ClearLeavesNoCurrent", {"A", "B"}, 1, {0}, [](TListBox& l) { l.Items()->Clear(); }, {}, -1, {}},
        {"SetSelectedBothWays", {"A", "B", "C"}, 0, {},
            [](TListBox& l) {
                // Selecting row 2 and then row 0 keeps both, so clearing row 0 leaves {2}; current
                // stays at 0 throughout.
                l.SetSelected(2, true);
                l.SetSelected(0, true);
                l.SetSelected(0, false);
            },
            {"A", "B", "C"}, 0, {2}},
        // Each selected item trades places with the one above, then is selected again.
        {"MoveThenSelectShiftsRunsUp", {"A", "B", "C", "D", "E"}, 4, {1, 3},
            [](TListBox& l) {
                // Starts at 1 because row 0 has nothing above it. Going upwards keeps a run of
                // selected rows in order; going down, an item just moved to i - 1 would be met
                // again and moved twice.
                for (int i = 1; i < l.Items()->Count(); ++i) {
                    if (!l.Selected(i))
                        continue;
                    l.Items()->Move(i, i - 1);
                    // Move drops the flag of the item it moves, so without this call the selection
                    // would end up empty.
                    l.SetSelected(i - 1, true);
                }
            },
            {"B", "A", "D", "C", "E"}, 3, {0, 2}}, // the first move pulled the last index back
    };
    return cases;
}

const std::vector<ListBoxIndexErrorCase>& ListBoxIndexErrorCases()
{
    // The last field is the offending argument, so the move from 0 to 2 reports 2. Insert accepts
    // an index equal to the count, which is why one item needs index 2 to fail, whereas Delete and
    // Strings already fail at 1.
    static const std::vector<ListBoxIndexErrorCase> cases {
        {"SelectedBelowZero", {"A", "B", "C"}, [](TListBox& l) { (void)l.Selected(-1); }, -1},
        {"SelectedPastTheEnd", {"A", "B", "C"}, [](TListBox& l) { (void)l.Selected(3); }, 3},
        {"SelectedOnEmptyList", {}, [](TListBox& l) { (void)l.Selected(0); }, 0},
        {"SetSelectedPastTheEnd", {"A"}, [](TListBox& l) { l.SetSelected(5, true); }, 5},
        {"StringsPastTheEnd", {"A"}, [](TListBox& l) { (void)l.Items()->Strings(1); }, 1},
        {"InsertPastTheEnd", {"A"}, [](TListBox& l) { l.Items()->Insert(2, "x"); }, 2},
        {"DeletePastTheEnd", {"A"}, [](TListBox& l) { l.Items()->Delete(1); }, 1},
        {"MoveToPastTheEnd", {"A", "B"}, [](TListBox& l) { l.Items()->Move(0, 2); }, 2},
        {"MoveFromBelowZero", {"A", "B"}, [](TListBox& l) { l.Items()->Move(-1, 0); }, -1},
        {"ItemIndexPastTheEnd", {"A"}, [](TListBox& l) { l.SetItemIndex(1); }, 1},
    };
    return cases;
}
