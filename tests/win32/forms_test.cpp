// What only the Windows backend shows, on the program as it starts (the app-level
// cases in tests/app and tests/commands hold the rest): each window's border as
// the system's window styles, an access key that reaches its button through the
// message loop's IsDialogMessage, a control made again that keeps its Tab stop,
// names drawn in the list in any script, quick clicks on a button all counted, and
// the forms scaled to the screen's pixels per inch.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AboutU.h"
#include "AppDriver.h"
#include "OptionU.h"
#include "StrandleU.h"
#include "classlib/ListBox.h"
#include "win32/Win32Peer.h"
#include "win32/Win32Text.h"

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

namespace {

// A bitmap of 32-bit pixels to paint into, the size of a window's client area.
class Canvas {
public:
    explicit Canvas(HWND window)
    {
        RECT client {};
        GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return dc_; }
    // The pixels inside area, row by row.
    std::vector<std::uint32_t> Pixels(const RECT& area) const
    {
        GdiFlush();
        std::vector<std::uint32_t> pixels;
        const auto* all = static_cast<const std::uint32_t*>(bits_);
        for (int y = area.top; y < area.bottom; ++y)
            pixels.insert(pixels.end(), all + y * width_ + area.left, all + y * width_ + area.right);
        return pixels;
    }

private:
    int width_ = 0;
    int height_ = 0;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// A list row as the list draws it when it is neither selected nor focused, with
// text drawn by `draw` on the row's text area.
template <class Draw> std::vector<std::uint32_t> DrawnRow(HWND list, const RECT& row, Draw draw)
{
    const Canvas canvas(list);
    FillRect(canvas.Dc(), &row, GetSysColorBrush(COLOR_WINDOW));
    const HGDIOBJ old = SelectObject(canvas.Dc(), reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), GetSysColor(COLOR_WINDOWTEXT));
    RECT text = row;
    text.left += 2;
    draw(canvas.Dc(), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(canvas.Dc(), old);
    return canvas.Pixels(row);
}

} // namespace

// A name in Japanese, in the program's code page (UTF-8), looks in the list as the
// system's wide text call draws it: the 8-bit drawing calls read the bytes in the
// font's code page and showed "æ—¥æœ¬èªž" instead.
TEST(WindowsBackend, ListDrawsNamesInAnyScript)
{
    TListBox& list = *Form1->ListBox1;
    const std::string name = "C:\\音\\日本語.wav";
    list.Items()->Add(name);
    ProcessEvents();
    const HWND window = HandleOf(list.Peer());
    RECT row {};
    SendMessageW(window, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    ASSERT_EQ(SelectedRows(list), std::vector<int> {});
    SetFocus(nullptr);

    const Canvas shown(window);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shown.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
    const std::wstring wide = Widen(name);
    const auto wideRow = DrawnRow(window, row, [&](HDC dc, RECT& area, UINT format) {
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area, format);
    });
    const auto bytesRow = DrawnRow(window, row, [&](HDC dc, RECT& area, UINT format) {
        DrawTextA(dc, name.c_str(), static_cast<int>(name.size()), &area, format);
    });
    list.Items()->Clear();

    ASSERT_NE(wideRow, bytesRow) << "the name's bytes drawn by the 8-bit call look the same: nothing to tell apart";
    EXPECT_TRUE(shown.Pixels(row) == wideRow) << "the row is not the name drawn as wide text";
}

// Three quick clicks on Down move the selected row three places: the system reports
// the second as a double click on the button.
TEST(WindowsBackend, QuickClicksOnAButtonAllCount)
{
    TListBox& list = *Form1->ListBox1;
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"})
        list.Items()->Add(name);
    ClickRow(list, 0);
    const HWND down = HandleOf(Form1->DownBitBtn->Peer());
    RECT client {};
    GetClientRect(down, &client);
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    for (const UINT press : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}) {
        SendMessageW(down, press, MK_LBUTTON, centre);
        SendMessageW(down, WM_LBUTTONUP, 0, centre);
    }
    ProcessEvents();
    const std::vector<std::string> items = ListItems(list);
    list.Items()->Clear();

    EXPECT_EQ(items, (std::vector<std::string> {"b.wav", "c.wav", "d.wav", "a.wav", "e.wav"}));
}

// The forms are laid out at 96 pixels per inch and scaled to the screen's when they
// are read: sizes, positions, fonts and the list's rows. The run that sets the
// screen's pixels per inch names them in CHAINAROO_SCREEN_DPI (tests/win32/CMakeLists.txt).
TEST(WindowsBackend, FormsScaledToTheScreen)
{
    const struct {
        int dpi;
        Size main, setMute, about;
        Rect go;
        int fontHeight, itemHeight;
    } rows[] {
        {96, {456, 433}, {322, 115}, {369, 184}, {360, 376, 89, 49}, -12, 15},
        {144, {684, 650}, {483, 173}, {554, 276}, {540, 564, 134, 74}, -18, 23},
        {192, {912, 866}, {644, 230}, {738, 368}, {720, 752, 178, 98}, -24, 30},
    };
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (const char* wanted = std::getenv("CHAINAROO_SCREEN_DPI"))
        ASSERT_EQ(dpi, std::atoi(wanted)) << "the screen is not at the pixels per inch this run set";
    const auto* row = std::find_if(std::begin(rows), std::end(rows), [&](const auto& r) { return r.dpi == dpi; });
    ASSERT_NE(row, std::end(rows)) << "no sizes known for a screen at " << dpi << " pixels per inch";

    EXPECT_EQ(ClientSize(*Form1), row->main);
    EXPECT_EQ(ClientSize(*Form2), row->setMute);
    EXPECT_EQ(ClientSize(*Form3), row->about);
    EXPECT_EQ(ShownBounds(*Form1->GoBitBtn), row->go);
    LOGFONTW font {};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(HandleOf(Form1->GoBitBtn->Peer()), WM_GETFONT, 0, 0)),
        sizeof font, &font);
    EXPECT_EQ(font.lfHeight, row->fontHeight);
    EXPECT_EQ(SendMessageW(HandleOf(Form1->ListBox1->Peer()), LB_GETITEMHEIGHT, 0, 0), row->itemHeight);

    // OK's check mark, 12 pixels wide at 96 pixels per inch, is as wide as the
    // screen's pixels per inch make it (its pen's ends give a pixel or two more).
    const HWND ok = HandleOf(Form2->OkBitBtn->Peer());
    const Canvas button(ok);
    SendMessageW(ok, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(button.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
    RECT client {};
    GetClientRect(ok, &client);
    const std::vector<std::uint32_t> pixels = button.Pixels(client);
    int left = client.right, right = -1;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if ((pixels[i] & 0xFFFFFF) == 0x008000) { // the tick's green
            left = std::min(left, static_cast<int>(i % client.right));
            right = std::max(right, static_cast<int>(i % client.right));
        }
    }
    EXPECT_NEAR(right - left, 12 * dpi / 96, 2 * dpi / 96) << "the check mark spans " << left << " to " << right;
}
