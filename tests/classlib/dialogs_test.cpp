// File dialogs: what Execute asks of the backend and what it keeps of the answer.
#include <gtest/gtest.h>

#include "LayerForm.h"
#include "NullTesting.h"

namespace {

TEST(FileDialog, ExecuteAsksWithTheSettingsAndKeepsTheChoice)
{
    TLayerForm form(nullptr);
    TOpenDialog& dialog = *form.PickDialog;
    dialog.SetInitialDir("/music");
    FileDialogResult answer = std::vector<std::string> {"/music/b.wav", "/music/a.wav"};
    // Captures the answer by reference, so assigning to it later changes what the next Execute
    // gets.
    Desktop().AnswerFileDialog = [&](const FileDialogRequest&) { return answer; };
    // The desktop is shared between tests, so requests left by earlier ones must go before the
    // count is checked.
    Desktop().FileDialogs.clear();
    const std::vector<FileDialogRequest>& asked = Desktop().FileDialogs;

    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Kind, FileDialogKind::Open);
    EXPECT_EQ(asked[0].Title, "リストへの追加");
    EXPECT_EQ(asked[0].Filter, "Wavファイル|*.wav");
    EXPECT_EQ(asked[0].DefaultExt, "wav");
    EXPECT_EQ(asked[0].InitialDir, "/music");
    EXPECT_EQ(asked[0].FileName, "");
    // The files keep the order of the answer, unsorted, and the first of them becomes FileName.
    EXPECT_EQ(dialog.Files(), (std::vector<std::string> {"/music/b.wav", "/music/a.wav"}));
    EXPECT_EQ(dialog.FileName(), "/music/b.wav");

    answer = std::nullopt; // cancelled: nothing changes
    EXPECT_FALSE(dialog.Execute());
    // The second request offers the earlier choice as its starting name, where the first had none.
    EXPECT_EQ(asked.back().FileName, "/music/b.wav");
    EXPECT_EQ(dialog.FileName(), "/music/b.wav");
    EXPECT_EQ(dialog.Files().size(), 2u);
    // The desktop outlives this test, and the callback refers to a local variable.
    Desktop().AnswerFileDialog = {};
}

} // namespace
