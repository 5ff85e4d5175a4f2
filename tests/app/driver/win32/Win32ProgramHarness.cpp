// The harness on the Win32 backend: the body runs from the program's own message
// loop, posted to a message-only window of the harness before WinMain starts it.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "AppDriver.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "classlib/Application.h"
#include "classlib/EntryPoint.h"
#include "peers/WidgetSet.h"
#include "testsupport/temp_dir.h"

namespace {

constexpr UINT runCall = WM_APP + 1;

LRESULT CALLBACK HarnessProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != runCall)
        return DefWindowProcW(window, message, wParam, lParam);
    const std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
    (*call)();
    return 0;
}

// Where posted calls arrive: a window that is never shown.
HWND HarnessWindow()
{
    static const HWND window = [] {
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = HarnessProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ChainarooTestHarness";
        RegisterClassW(&windowClass);
        return CreateWindowExW(
            0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    }();
    return window;
}

} // namespace

namespace driver {

void Post(std::function<void()> call)
{
    auto* posted = new std::function<void()>(std::move(call));
    if (PostMessageW(HarnessWindow(), runCall, 0, reinterpret_cast<LPARAM>(posted)) == FALSE) {
        delete posted;
        throw DriverError("the call could not be posted to the message loop");
    }
}

} // namespace driver

int RunInsideProgram(int /*argc*/, char** /*argv*/, const std::function<int()>& body)
{
    // Windows need a window system: under Wine, an X display or its null driver.
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (probe == nullptr || HarnessWindow() == nullptr) {
        std::printf("skipped: no window can be made here (under Wine: set a DISPLAY or the null graphics driver)\n");
        return 77;
    }
    DestroyWindow(probe);
    const fixtures::TempDir elsewhere;
    std::error_code error;
    std::filesystem::current_path(elsewhere.path(), error);
    if (error) {
        std::fprintf(stderr, "cannot make an empty working directory\n");
        return 1;
    }
    int result = 1;
    driver::Post([&] {
        if (Form1 == nullptr || !Form1->Visible()) {
            // Start-up failed and its exception display is showing: report it and let WinMain end.
            std::fprintf(stderr, "the program did not start: no main window\n");
            PostMessageW(GetActiveWindow(), WM_CLOSE, 0, 0);
            return;
        }
        driver::ProcessEvents();
        result = body();
        Form1->Close();
    });
    const int exitCode = WinMain(GetModuleHandleW(nullptr), nullptr, GetCommandLineA(), SW_SHOWNORMAL);
    std::filesystem::current_path(elsewhere.path().parent_path(), error);
    Application->DestroyComponents();
    ReleaseWidgetSet();
    if (exitCode != 0) {
        std::fprintf(stderr, "WinMain returned %d, not 0\n", exitCode);
        return 1;
    }
    return result;
}

std::string ExecutableDirectory()
{
    char path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    const std::string whole(path, length);
    return whole.substr(0, whole.find_last_of("\\/") + 1);
}
