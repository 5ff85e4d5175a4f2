// The list's edit and index-error tables, run on a backend's own fixture: include
// this after defining `ListBoxTest` (a fixture with Fill and ExpectState that reads
// the backend's view), so every backend checks the same cases against its view.
#pragma once

#include <string>
#include <tuple>

#include "ListBoxCases.h"
#include "classlib/Exceptions.h"

class ListBoxEditTest : public ListBoxTest, public testing::WithParamInterface<std::tuple<ListBoxEditCase, bool>> { };

TEST_P(ListBoxEditTest, GivesTheListAndItsView)
{
    const auto& [c, batched] = GetParam();
    Fill(c.items, c.current, c.selected);
    if (batched)
        list_->Items()->BeginUpdate();
    c.edit(*list_);
    if (batched)
        list_->Items()->EndUpdate();
    ExpectState(c.wantItems, c.wantCurrent, c.wantSelected);
}

INSTANTIATE_TEST_SUITE_P(Edits, ListBoxEditTest,
    testing::Combine(testing::ValuesIn(ListBoxEditCases()), testing::Bool()), [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Batched" : "_AtOnce");
    });

class ListBoxIndexErrorTest : public ListBoxTest, public testing::WithParamInterface<ListBoxIndexErrorCase> { };

TEST_P(ListBoxIndexErrorTest, NamesTheIndexAndChangesNothing)
{
    const ListBoxIndexErrorCase& c = GetParam();
    Fill(c.items, 0, {});
    try {
        c.call(*list_);
        FAIL() << "no EListError";
    } catch (const EListError& error) {
        EXPECT_EQ(error.Message(), "List index out of bounds (" + std::to_string(c.index) + ")");
    }
    ExpectState(c.items, c.items.empty() ? -1 : 0, {});
}

INSTANTIATE_TEST_SUITE_P(Indexes, ListBoxIndexErrorTest, testing::ValuesIn(ListBoxIndexErrorCases()),
    [](const auto& info) { return std::string(info.param.name); });
