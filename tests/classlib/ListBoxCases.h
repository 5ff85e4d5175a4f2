// The list box's semantics as tables of cases, for every backend's tests: each test
// program checks the class layer's state and what its backend's view shows.
#pragma once

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "classlib/ListBox.h"

using ListItems = std::vector<std::string>;
using ListRows = std::set<int>;

// A list in a given state, an edit, and the state it must leave.
struct ListBoxEditCase {
    const char* name;
    ListItems items;
    int current;
    ListRows selected;
    std::function<void(TListBox&)> edit;
    ListItems wantItems;
    int wantCurrent;
    ListRows wantSelected;
    friend void PrintTo(const ListBoxEditCase& c, std::ostream* os) { *os << c.name; }
};
const std::vector<ListBoxEditCase>& ListBoxEditCases();

// A call with an index out of bounds: it fails naming the index and changes nothing.
struct ListBoxIndexErrorCase {
    const char* name;
    ListItems items;
    std::function<void(TListBox&)> call;
    int index;
    friend void PrintTo(const ListBoxIndexErrorCase& c, std::ostream* os) { *os << c.name; }
};
const std::vector<ListBoxIndexErrorCase>& ListBoxIndexErrorCases();
