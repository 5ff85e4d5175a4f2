// Driving the main window's commands as a user does, through the app driver: clicks
// on the buttons, clicks and Ctrl+clicks on the list's rows, and the list as shown.
#pragma once

#include <string>
#include <vector>

#include "AppDriver.h"

using Names = std::vector<std::string>;
using Rows = std::vector<int>;

// Fills the list directly (the state a test starts from) and clears its selection;
// `current` -1 leaves no current item.
void SetList(const Names& names, int current = -1);
// Fills the list and clicks the row `clicked` (none for -1): the list as a user
// leaves it before a command that inserts at the current item.
void SetListClicked(const Names& names, int clicked);
// The list's rows and selected rows as the screen shows them.
Names ListNames();
Rows SelectedRows();
// Selects exactly `rows`: a click on the first, Ctrl+clicks on the others. With no
// rows the first item is clicked twice (the second time with Ctrl), so it stays
// current but nothing is selected.
void SelectRows(const Rows& rows);
// The names at `rows` of `names`.
Names Picked(const Names& names, const Rows& rows);
// The name the file dialog behind `opener` proposes now ("<no dialog>" when
// clicking it shows none); the dialog is cancelled.
std::string ProposedName(const TControl& opener);
