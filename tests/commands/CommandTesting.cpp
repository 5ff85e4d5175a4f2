/*
 * Puts the main window's list into a known state and reads it back: the fill writes to the control
 * directly, while selecting and reading go through the driver.
 */
#include "CommandTesting.h"

#include <gtest/gtest.h>

#include "StrandleU.h"

void SetList(const Names& names, int current)
{
    TListBox& list = *Form1->ListBox1;
    list.Items()->Clear();
    for (const std::string& name : names)
        list.Items()->Add(name);
    list.ClearSelection();
    list.SetItemIndex(current);
}

void SetListClicked(const Names& names, int clicked)
{
    SetList(names);
    if (clicked >= 0)
        driver::ClickRow(*Form1->ListBox1, clicked);
}

Names ListNames()
{
    Names shown = driver::ListItems(*Form1->ListBox1);
    // A mismatch fails the test but does not stop it, so the shown rows are still returned.
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(Form1->ListBox1->Items()->Count()))
        << "the list shows another number of rows than it holds";
    return shown;
}

Rows SelectedRows()
{
    return driver::SelectedRows(*Form1->ListBox1);
}

void SelectRows(const Rows& rows)
{
    const TListBox& list = *Form1->ListBox1;
    if (rows.empty()) {
        if (list.Items()->Count() == 0)
            return;
        driver::ClickRow(list, 0);
        driver::ClickRow(list, 0, driver::Modifier::Ctrl);
        return;
    }
    // The plain click drops any earlier selection. Ctrl+click toggles, so rows must not repeat:
    // {1, 3, 3} would leave only row 1 selected.
    driver::ClickRow(list, rows.front());
    for (std::size_t i = 1; i < rows.size(); ++i)
        driver::ClickRow(list, rows[i], driver::Modifier::Ctrl);
}

Names Picked(const Names& names, const Rows& rows)
{
    Names picked;
    // A row outside the names, -1 included, throws std::out_of_range.
    for (int row : rows)
        picked.push_back(names.at(static_cast<std::size_t>(row)));
    return picked;
}

std::string ProposedName(const TControl& opener)
{
    // Must exist before the click, to answer the dialog while it is open.
    const driver::FileDialogAnswers cancel(std::nullopt);
    driver::Click(opener);
    return cancel.Asked().empty() ? "<no dialog>" : cancel.Asked()[0].FileName;
}
