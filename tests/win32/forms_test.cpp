// The three windows as loaded on the Windows backend (place, client size, caption,
// border, Tab order), the secondary windows opened with their owner disabled and
// closed by Enter, a shell drop, a Shift+click in the list and an access key, all
// through the system's own messages and message loop. Prints each failed check;
// exit status 1 when any failed.
#include <cstdio>
#include <string>
#include <vector>

#include "AboutU.h"
#include "OptionU.h"
#include "ShellDrop.h"
#include "StrandleU.h"
#include "classlib/Application.h"
#include "peers/WidgetSet.h"
#include "win32/Win32Peer.h"

namespace {

int failures = 0;

void Check(bool ok, const std::string& what)
{
    if (!ok) {
        std::printf("FAILED: %s\n", what.c_str());
        ++failures;
    }
}

HWND Window(TControl* control)
{
    return HandleOf(control->Peer());
}

std::string TextOf(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    char utf8[512] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

struct FormCase {
    const char* name;
    TForm* form;
    const char* caption;
    RECT placeAndClient; // left, top, client width, client height
    DWORD present, absent;
    DWORD exPresent;
    std::vector<TWinControl*> tabOrder;
};

void CheckForm(const FormCase& c)
{
    HWND window = c.form->Handle();
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const std::string name = c.name;
    Check(outer.left == c.placeAndClient.left && outer.top == c.placeAndClient.top,
        name + ": placed at " + std::to_string(outer.left) + "," + std::to_string(outer.top));
    Check(client.right == c.placeAndClient.right && client.bottom == c.placeAndClient.bottom,
        name + ": client area " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
    Check(TextOf(window) == c.caption, name + ": caption \"" + TextOf(window) + "\"");
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    Check((style & c.present) == c.present, name + ": border styles present");
    Check((style & c.absent) == 0, name + ": border styles absent");
    Check((exStyle & c.exPresent) == c.exPresent, name + ": extended styles");
    // Tab from the first control visits the designed order and comes round again.
    HWND at = GetNextDlgTabItem(window, nullptr, FALSE);
    for (std::size_t i = 0; i < c.tabOrder.size(); ++i) {
        Check(at == Window(c.tabOrder[i]), name + ": Tab stop " + std::to_string(i));
        at = GetNextDlgTabItem(window, at, FALSE);
    }
    Check(c.tabOrder.empty() || at == Window(c.tabOrder.front()), name + ": Tab comes round");
}

// Delivers what waits in the queue, as the program's loop does.
void Pump()
{
    for (int i = 0; i < 5; ++i)
        Application->ProcessMessages();
}

void PressKey(HWND window, WPARAM key)
{
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    Pump();
}

void ClickRow(HWND list, int row, WPARAM keys)
{
    RECT item;
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM(item.left + 4, (item.top + item.bottom) / 2);
    if ((keys & MK_SHIFT) != 0) {
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_SHIFT] = 0x80;
        SetKeyboardState(state);
    }
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    SendMessageW(list, WM_LBUTTONUP, keys, at);
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

} // namespace

int main()
{
    Application->Initialize();
    Application->SetTitle("Chainaroo");
    // Windows need a window system: under Wine, an X display or its null driver.
    if (HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)) {
        DestroyWindow(probe);
    } else {
        std::printf("skipped: no window can be made here (under Wine: set a DISPLAY or the null graphics driver)\n");
        return 77;
    }
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Form1->Show();
    Pump();

    const DWORD single = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const FormCase forms[] = {
        {"main window", Form1, "Chainaroo", {287, 189, 456, 433}, single, WS_MAXIMIZEBOX | WS_THICKFRAME, 0,
            {Form1->OutWaveEdit, Form1->OutWaveBitBtn, Form1->GoBitBtn, Form1->PlayBitBtn, Form1->AddBitBtn,
                Form1->DelBitBtn, Form1->UpBitBtn, Form1->DownBitBtn, Form1->SetOptBitBtn, Form1->ListBox1,
                Form1->ListOpenBitBtn, Form1->ListSaveBitBtn, Form1->BitBtn1}},
        {"silence settings", Form2, "Set Mute", {430, 464, 322, 115}, WS_CAPTION,
            WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME, WS_EX_TOOLWINDOW,
            {Form2->MuteWaveEdit, Form2->MuteOpenBitBtn, Form2->OkBitBtn, Form2->NoMuteCheckBox}},
        {"About", Form3, "About", {359, 320, 369, 184}, WS_CAPTION,
            WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME, 0, {Form3->BitBtn1}},
    };
    for (const FormCase& c : forms)
        CheckForm(c);

    // Each secondary window: its button disables the main window and shows it; Enter
    // (on the edit box or the OK button, whichever has the focus) closes it again.
    const std::pair<TBitBtn*, TForm*> secondary[] = {{Form1->SetOptBitBtn, Form2}, {Form1->BitBtn1, Form3}};
    for (const auto& [button, form] : secondary) {
        const std::string name = form->Caption();
        SendMessageW(Window(button), BM_CLICK, 0, 0);
        Pump();
        Check(!IsWindowEnabled(Form1->Handle()), name + ": the main window is disabled");
        Check(IsWindowVisible(form->Handle()) != FALSE, name + ": shown");
        SetForegroundWindow(form->Handle());
        Pump();
        PressKey(GetFocus() != nullptr ? GetFocus() : form->Handle(), VK_RETURN);
        Check(!IsWindowVisible(form->Handle()), name + ": Enter closes it");
        Check(IsWindowEnabled(Form1->Handle()) != FALSE, name + ": the main window takes input again");
    }

    // The shell's drop: .wav names only, in the shell's order.
    PostMessageW(Form1->Handle(), WM_DROPFILES,
        reinterpret_cast<WPARAM>(MakeShellDrop({"C:\\a\\A.WAV", "C:\\a\\b.txt", "C:\\a\\c.Wav", "C:\\a\\d.wav"})), 0);
    Pump();
    TStrings& items = *Form1->ListBox1->Items();
    Check(items.Count() == 3 && items.Strings(0) == "C:\\a\\A.WAV" && items.Strings(2) == "C:\\a\\d.wav",
        "drop: " + std::to_string(items.Count()) + " names in the list");
    HWND list = Window(Form1->ListBox1);
    Check(SendMessageW(list, LB_GETCOUNT, 0, 0) == 3, "drop: the list control shows three rows");

    // A click, then Shift+click: the run between them is selected, in the class layer too.
    ClickRow(list, 0, 0);
    ClickRow(list, 2, MK_SHIFT);
    Check(
        Form1->ListBox1->SelCount() == 3, "Shift+click: " + std::to_string(Form1->ListBox1->SelCount()) + " selected");
    Check(Form1->ListBox1->ItemIndex() == 2, "Shift+click: the clicked row is current");

    // Alt+L, the access key of "De&l", through the loop: the selected rows go, in the
    // control too.
    PostMessageW(list, WM_SYSCHAR, 'l', static_cast<LPARAM>(0x20000001));
    Pump();
    Check(items.Count() == 0 && SendMessageW(list, LB_GETCOUNT, 0, 0) == 0, "Alt+L (Del) empties the list");

    Application->DestroyComponents();
    ReleaseWidgetSet();
    std::printf(failures == 0 ? "all checks passed\n" : "%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
