// Not a test: times the main window's list commands on long lists on the Windows
// backend (under Wine here), each run through its button or a real WM_DROPFILES and
// then the loop, as bench/list_commands_bench.cpp does on Qt: Open List of 100,000
// paths, Del with 100,000 selected, Up with every other item of 20,000 selected
// (10,000 moves), a drop of 10,000 WAV files, and the shell's part of that drop alone. Prints the fastest and the median of
// seven runs of each in milliseconds; filling the list beforehand is not timed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AboutU.h"
#include "OptionU.h"
#include "ShellDrop.h"
#include "StrandleU.h"
#include "classlib/Application.h"
#include "peers/WidgetSet.h"
#include "testsupport/FileDialogResponder.h"
#include "win32/Win32Peer.h"

namespace {

std::vector<std::string> SamplePaths(int count)
{
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        paths.push_back("C:\\Samples\\Drum Kit " + std::to_string(i / 1000) + "\\hit_" + std::to_string(i) + ".wav");
    return paths;
}

void Pump()
{
    Application->ProcessMessages();
    UpdateWindow(Form1->Handle());
}

void Click(TControl* button)
{
    SendMessageW(HandleOf(button->Peer()), BM_CLICK, 0, 0);
    Pump();
}

void FillList(const std::vector<std::string>& paths)
{
    TListBox& list = *Form1->ListBox1;
    list.Items()->Clear();
    list.Items()->InsertStrings(0, paths);
    list.ClearSelection();
    Pump();
}

void Time(const char* name, const std::function<void()>& prepare, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("%-28s fastest %8.1f ms   median %8.1f ms\n", name, times.front(), times[times.size() / 2]);
}

} // namespace

int main()
{
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Form1->Show();
    Pump();

    const std::vector<std::string> paths100k = SamplePaths(100000);
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string listFile = std::string(folder) + "chainaroo-timing.lst";
    {
        std::ofstream out(listFile, std::ios::binary);
        out << "; Chainaroo for Win Generated\r\n";
        for (const std::string& path : paths100k)
            out << path << "\r\n";
    }
    const FileDialogResponder dialogs([&](const FileDialogRequest&) { return FileDialogResult({listFile}); });
    Time(
        "Open List, 100,000 paths", [] { FillList({}); }, [] { Click(Form1->ListOpenBitBtn); });

    Time(
        "Del, 100,000 selected",
        [&] {
            FillList(paths100k);
            Form1->ListBox1->SelectAll();
            Pump();
        },
        [] { Click(Form1->DelBitBtn); });

    const std::vector<std::string> paths20k = SamplePaths(20000);
    Time(
        "Up, 10,000 of 20,000 moved",
        [&] {
            FillList(paths20k);
            for (int i = 1; i < 20000; i += 2)
                Form1->ListBox1->SetSelected(i, true);
            Pump();
        },
        [] { Click(Form1->UpBitBtn); });

    const std::vector<std::string> drop10k = SamplePaths(10000);
    Time(
        "drop of 10,000 files", [] { FillList({}); },
        [&] {
            PostMessageW(Form1->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeShellDrop(drop10k)), 0);
            Pump();
        });
    std::printf("list: %d items after the last drop\n", Form1->ListBox1->Items()->Count());
    // What of the drop is the system's: the same drop's names asked of the shell as
    // the program's drop handler asks (the count, then each name's length and text).
    Time(
        "  the system's DragQueryFileA", [] {},
        [&] {
            HDROP drop = MakeShellDrop(drop10k);
            const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
            std::string name;
            for (UINT i = 0; i < count; ++i) {
                name.resize(DragQueryFileA(drop, i, nullptr, 0) + 1);
                DragQueryFileA(drop, i, name.data(), static_cast<UINT>(name.size()));
            }
            DragFinish(drop);
        });

    DeleteFileA(listFile.c_str());
    Application->DestroyComponents();
    ReleaseWidgetSet();
    return 0;
}
