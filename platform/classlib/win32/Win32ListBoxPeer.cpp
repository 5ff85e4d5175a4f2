// TListBox as the system's list box without data of its own (LBS_NODATA, drawn by
// us): it holds only the count, the selected flags and the focused row, and each row's
// text is read from the class layer's items when the row is drawn, so 100,000 rows
// cost no more than their flags. The control's flags and focused row mirror the class
// layer's: the peer pushes them as runs of rows, and after each mouse or key message
// the control handled it reports what the user changed, comparing the two.
#include <algorithm>
#include <vector>

#include "win32/Win32Peer.h"
#include "win32/Win32Peers.h"
#include "win32/Win32Text.h"

namespace {

// Posted to the control: push what was gathered.
constexpr UINT kPushGathered = WM_APP + 1;

TShiftState HeldShiftState()
{
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0)
        shift.Include(ssShift);
    if (GetKeyState(VK_MENU) < 0)
        shift.Include(ssAlt);
    if (GetKeyState(VK_CONTROL) < 0)
        shift.Include(ssCtrl);
    return shift;
}

DWORD StyleOf(ListSelectionMode mode)
{
    const DWORD common = WS_VSCROLL | LBS_NOTIFY | LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT;
    switch (mode) {
    case ListSelectionMode::Multiple:
        return common | LBS_MULTIPLESEL;
    case ListSelectionMode::Extended:
        return common | LBS_EXTENDEDSEL;
    case ListSelectionMode::Single:
        break;
    }
    return common;
}

HWND CreateList(ListSelectionMode mode)
{
    return CreateChild(L"LISTBOX", StyleOf(mode), WS_EX_CLIENTEDGE);
}

class Win32ListBoxPeer final : public Win32Peer<ListBoxPeer> {
public:
    Win32ListBoxPeer(const ListBoxSource& source, ListBoxCallbacks callbacks)
        : Win32Peer(CreateList(ListSelectionMode::Single), true), source_(source), callbacks_(std::move(callbacks))
    {
    }

    void SetSelectionMode(ListSelectionMode mode) override
    {
        if (mode == mode_)
            return;
        mode_ = mode;
        // The selection kind is fixed when the control is made.
        ReplaceWindow(CreateList(mode));
        SetItemHeight(itemHeight_);
        Reset();
    }

    void SetItemHeight(int height) override
    {
        itemHeight_ = height;
        Send(LB_SETITEMHEIGHT, 0, height);
    }

    void RowsInserted(int, int) override { Gather(); }
    void RowsRemoved(int, int) override { Gather(); }
    void RowsChanged(int, int) override { InvalidateRect(Handle(), nullptr, TRUE); }
    void SelectionChanged(int, int) override { Gather(); }
    void CurrentChanged() override
    {
        if (gathered_)
            return;
        const TopKept top(*this);
        PushCurrent();
    }
    // Gathered changes are part of what the list shows.
    void Repaint() override
    {
        PushGathered();
        Win32Peer::Repaint();
    }
    void Reset() override
    {
        gathered_ = false;
        const TopKept top(*this);
        Send(WM_SETREDRAW, FALSE, 0);
        Send(LB_SETCOUNT, static_cast<WPARAM>(source_.Count()), 0);
        if (mode_ != ListSelectionMode::Single) {
            Send(LB_SETSEL, FALSE, -1);
            PushSelectedRuns();
        }
        PushCurrent();
        Send(WM_SETREDRAW, TRUE, 0);
        InvalidateRect(Handle(), nullptr, TRUE);
    }

    HBRUSH ControlColor(HDC dc) override { return WindowControlColor(dc); }

    void DrawItem(const DRAWITEMSTRUCT& item) override
    {
        HDC dc = item.hDC;
        RECT area = item.rcItem;
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        const bool enabled = IsWindowEnabled(Handle()) != FALSE;
        if (item.itemID != static_cast<UINT>(-1) && static_cast<int>(item.itemID) < source_.Count()) {
            FillRect(dc, &area, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc,
                !enabled       ? GetSysColor(COLOR_GRAYTEXT)
                    : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                               : TextColor());
            const HGDIOBJ old = SelectObject(dc, DrawingFont());
            const std::wstring text = WidenCodePage(source_.Text(static_cast<int>(item.itemID)));
            RECT textArea = area;
            textArea.left += 2;
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textArea,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            SelectObject(dc, old);
        }
        if ((item.itemState & ODS_FOCUS) != 0)
            DrawFocusRect(dc, &area);
    }

    void Command(WORD code) override
    {
        // The control tells its parent of the double-click before it returns from the
        // click: the class layer hears of the click first.
        if (code == LBN_DBLCLK) {
            ReportUserChanges();
            callbacks_.DoubleClicked();
        }
    }

    bool Before(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        switch (message) {
        case kPushGathered:
            PushGathered();
            result = 0;
            return true;
        case WM_KEYDOWN:
            // The class layer hears of the key first; a key it took the list does not see.
            PushGathered();
            if (callbacks_.KeyPressed(static_cast<WORD>(wParam), HeldShiftState())) {
                result = 0;
                return true;
            }
            return false;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_CHAR:
        case WM_PAINT:
            PushGathered();
            return false;
        default:
            return false;
        }
    }

    void After(UINT message, WPARAM, LPARAM) override
    {
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_KEYDOWN:
        case WM_CHAR:
            ReportUserChanges();
            break;
        case WM_MOUSEMOVE:
            if (GetCapture() == Handle())
                ReportUserChanges();
            break;
        default:
            break;
        }
    }

private:
    // Pushing the focused row scrolls; the rows in view stay where they were.
    struct TopKept {
        explicit TopKept(Win32ListBoxPeer& peer) : peer_(peer), top_(peer.Send(LB_GETTOPINDEX, 0, 0)) { }
        ~TopKept() { peer_.Send(LB_SETTOPINDEX, static_cast<WPARAM>(top_), 0); }
        Win32ListBoxPeer& peer_;
        LRESULT top_;
    };

    void Gather()
    {
        if (gathered_)
            return;
        gathered_ = true;
        PostMessageW(Handle(), kPushGathered, 0, 0);
    }
    void PushGathered()
    {
        if (gathered_)
            Reset();
    }

    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return SendMessageW(Handle(), message, wParam, lParam);
    }

    // The class layer's selected runs, on a control that shows none selected. One
    // message per run: LB_SELITEMRANGEEX takes a run (or one row) as it is, where
    // LB_SETSEL would also move the control's focus and paint, row by row.
    void PushSelectedRuns()
    {
        const int count = source_.Count();
        for (int row = 0; row < count; ++row) {
            if (!source_.IsSelected(row))
                continue;
            const int start = row;
            while (row + 1 < count && source_.IsSelected(row + 1))
                ++row;
            Send(LB_SELITEMRANGEEX, static_cast<WPARAM>(start), row);
        }
    }

    void PushCurrent()
    {
        const int current = source_.Current();
        if (mode_ == ListSelectionMode::Single) {
            Send(LB_SETCURSEL, static_cast<WPARAM>(current), 0);
        } else if (current >= 0 && current < source_.Count()) {
            Send(LB_SETCARETINDEX, static_cast<WPARAM>(current), FALSE);
        }
    }

    // The rows the control shows selected, in order.
    std::vector<int> ControlSelection() const
    {
        if (mode_ == ListSelectionMode::Single) {
            const auto current = static_cast<int>(Send(LB_GETCURSEL, 0, 0));
            return current >= 0 ? std::vector<int> {current} : std::vector<int> {};
        }
        const auto count = static_cast<int>(Send(LB_GETSELCOUNT, 0, 0));
        std::vector<int> rows(static_cast<std::size_t>(std::max(count, 0)));
        if (count > 0)
            Send(LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rows.data()));
        return rows;
    }

    // Runs of rows whose flag differs between the control and the class layer go back
    // to the class layer, then the focused row.
    void ReportUserChanges()
    {
        const std::vector<int> selection = ControlSelection();
        const int count = source_.Count();
        std::size_t next = 0;
        auto shownSelected = [&](int row) {
            while (next < selection.size() && selection[next] < row)
                ++next;
            return next < selection.size() && selection[next] == row;
        };
        for (int row = 0; row < count; ++row) {
            const bool selected = shownSelected(row);
            if (selected == source_.IsSelected(row))
                continue;
            const int start = row;
            while (row + 1 < count && source_.IsSelected(row + 1) != selected && shownSelected(row + 1) == selected)
                ++row;
            callbacks_.SelectionChanged(start, row, selected);
        }
        if (count == 0)
            return;
        const auto caret
            = static_cast<int>(Send(mode_ == ListSelectionMode::Single ? LB_GETCURSEL : LB_GETCARETINDEX, 0, 0));
        if (caret >= 0 && caret < count && caret != source_.Current())
            callbacks_.CurrentChanged(caret);
    }

    const ListBoxSource& source_;
    ListBoxCallbacks callbacks_;
    ListSelectionMode mode_ = ListSelectionMode::Single;
    int itemHeight_ = 16;
    bool gathered_ = false;
};

} // namespace

std::unique_ptr<ListBoxPeer> MakeWin32ListBox(const ListBoxSource& source, ListBoxCallbacks callbacks)
{
    return std::make_unique<Win32ListBoxPeer>(source, std::move(callbacks));
}
