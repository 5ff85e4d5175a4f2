// What only the Windows backend shows, on the program as it starts (the app-level
// cases in tests/app and tests/commands hold the rest): each window's border as
// the system's window styles, an access key that reaches its button through the
// message loop's IsDialogMessage, and a control made again that keeps its Tab stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AboutU.h"
#include "AppDriver.h"
#include "OptionU.h"
#include "StrandleU.h"
#include "classlib/ListBox.h"
#include "win32/Win32Peer.h"

using namespace driver;

TEST(WindowsBackend, BorderStyles)
{
    const DWORD single = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const DWORD fixedDialog = WS_CAPTION;
    const DWORD noButtons = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
    const struct {
        TForm* form;
        DWORD present;
        DWORD absent;
        DWORD exPresent;
    } rows[] {
        {Form1, single, WS_MAXIMIZEBOX | WS_THICKFRAME, 0},
        {Form2, fixedDialog, noButtons, WS_EX_TOOLWINDOW},
        {Form3, fixedDialog, noButtons, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.form->Name());
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(row.form->Handle(), GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(row.form->Handle(), GWL_EXSTYLE));
        EXPECT_EQ(style & row.present, row.present);
        EXPECT_EQ(style & row.absent, 0u);
        EXPECT_EQ(exStyle & row.exPresent, row.exPresent);
    }
}

// Alt+L, the access key of "De&l", typed in the list: the loop's IsDialogMessage
// hands it to the button, and the selected rows go, from the control too.
TEST(WindowsBackend, AccessKeyPressesItsButton)
{
    TListBox& list = *Form1->ListBox1;
    for (const char* name : {"C:\\a\\A.WAV", "C:\\a\\c.Wav", "C:\\a\\d.wav"})
        list.Items()->Add(name);
    ClickRow(list, 0);
    ClickRow(list, 1, Modifier::Shift);
    ASSERT_EQ(SelectedRows(list), (std::vector<int> {0, 1}));

    PostMessageW(HandleOf(list.Peer()), WM_SYSCHAR, 'l', static_cast<LPARAM>(0x20000001));
    ProcessEvents();
    EXPECT_EQ(ListItems(list), std::vector<std::string> {"C:\\a\\d.wav"});
    EXPECT_EQ(list.Items()->Count(), 1);
    list.Items()->Clear();
}

// A selection kind the system fixes when it makes a list box: changing it makes the
// control again, and the new one keeps its place in the Tab order.
TEST(WindowsBackend, RemadeListKeepsItsTabStop)
{
    TListBox& list = *Form1->ListBox1;
    const HWND before = HandleOf(list.Peer());
    ASSERT_NE(GetWindowLongPtrW(before, GWL_STYLE) & WS_TABSTOP, 0);
    const bool extended = list.ExtendedSelect();

    list.SetExtendedSelect(!extended);
    const HWND after = HandleOf(list.Peer());
    const LONG_PTR style = GetWindowLongPtrW(after, GWL_STYLE);
    list.SetExtendedSelect(extended);

    EXPECT_NE(after, before);
    EXPECT_NE(style & WS_TABSTOP, 0);
}
