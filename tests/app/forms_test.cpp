// The three windows as their form descriptions build them and as the user sees them
// once loaded: window settings, caption, position and client size, every control's
// kind, caption, place, size and tab order, the dialogs' settings, and Tab walking
// the controls. Runs inside the started program, on the backend at hand.
#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "AboutU.h"
#include "AppDriver.h"
#include "OptionU.h"
#include "StrandleU.h"
#include "chainaroo_version.h"

using namespace driver;

namespace {
constexpr int kAutoSized = -1; // labels take the width of their text
// Stands in rows whose control is not a `TWinControl`. The value is never compared, because the
// `Controls` test reads a tab order only after a cast to `TWinControl` succeeds.
constexpr int kNoTab = -1;

// The text a control holds: an edit box's text, otherwise its caption.
std::string HeldText(const TControl& control)
{
    // The pointer form of `dynamic_cast` yields null for other classes instead of throwing, so
    // labels, buttons and the rest fall through to `Caption()`.
    if (const auto* edit = dynamic_cast<const TEdit*>(&control))
        return edit->Text();
    return control.Caption();
}

// Tells only whether a handler is assigned and never calls it. A list box is judged by its
// double-click handler alone, so one with just `OnClick` set would count as having none.
bool HasUserEvent(const TControl& control)
{
    if (const auto* list = dynamic_cast<const TListBox*>(&control))
        return static_cast<bool>(list->OnDblClick);
    return static_cast<bool>(control.OnClick);
}

// Each row is compared twice in `AsLoaded`: with the form's own properties, and for caption,
// position and client size also with what the driver reads back.
struct WindowRow {
    const char* form;
    const char* caption;
    Point position;
    Size clientSize;
    TBorderStyle borderStyle;
    TBorderIcons borderIcons;
    const char* icon;
};
const std::vector<WindowRow> kWindows {
    {"Form1", "Chainaroo", {287, 189}, {456, 433}, bsSingle, {biSystemMenu, biMinimize}, "program-icon.xpm"},
    {"Form2", "Set Mute", {430, 464}, {322, 115}, bsToolWindow, {}, "program-icon.xpm"},
    {"Form3", "About", {359, 320}, {369, 184}, bsSingle, {}, ""},
};
} // namespace

TEST(Windows, AsLoaded)
{
    for (const WindowRow& row : kWindows) {
        SCOPED_TRACE(row.form);
        const TForm& form = FindForm(row.form);
        EXPECT_EQ(form.Caption(), row.caption);
        // The parentheses are needed: the preprocessor does not treat braces as grouping, so the
        // comma inside `Point {...}` would otherwise split the macro's arguments.
        EXPECT_EQ((Point {form.Left(), form.Top()}), row.position);
        EXPECT_EQ((Size {form.ClientWidth(), form.ClientHeight()}), row.clientSize);
        EXPECT_EQ(form.BorderStyle(), row.borderStyle);
        EXPECT_TRUE(form.BorderIcons() == row.borderIcons);
        EXPECT_EQ(form.Icon(), row.icon);
        const TFont& font = *form.Font();
        EXPECT_EQ(font.Name(), "Arial");
        // By the Windows font convention a negative height measures the characters themselves,
        // while a positive one measures the whole line cell.
        EXPECT_EQ(font.Height(), -12);
        EXPECT_EQ(font.Charset(), ANSI_CHARSET);
        EXPECT_EQ(font.Color(), clWindowText);
        EXPECT_TRUE(font.Style().Empty());

        // The same row values again, now read through the driver, so a property that is stored
        // correctly but never reaches the window still fails.
        EXPECT_EQ(FormCaption(form), row.caption);
        EXPECT_EQ(FormPosition(form), row.position);
        EXPECT_EQ(ClientSize(form), row.clientSize);
    }
}

namespace {
using KindTest = std::function<bool(const TControl&)>;
// Builds a predicate that can sit in a table row. A control of a class derived from `T` passes
// too, so a row should name the most specific class it means.
template <class T> KindTest Is()
{
    return [](const TControl& c) { return dynamic_cast<const T*>(&c) != nullptr; };
}

// A control is looked up by form and name together, because names repeat across forms: `Label1` is
// on all three, `BitBtn1` on `Form1` and `Form3`.
struct ControlRow {
    const char* form;
    const char* name;
    KindTest isKind;
    const char* text; // null: not checked
    Rect bounds; // width kAutoSized: sized to the text, in the font at hand
    int tabOrder;
    bool hasEvent;
};

std::vector<ControlRow> ControlRows()
{
    // Tab orders count from 0 without gaps within each form: 0 to 12 on `Form1`, 0 to 3 on
    // `Form2`, and 0 alone on `Form3`. A control added in the middle shifts the later rows.
    // `MuteWaveEdit` has null text because it holds a path in the program's directory, which
    // differs from one machine to the next.
    return {
        {"Form1", "OutWaveEdit", Is<TEdit>(), "linked.wav", {16, 24, 345, 23}, 0, false},
        {"Form1", "OutWaveBitBtn", Is<TBitBtn>(), "&Save to...", {368, 24, 73, 25}, 1, true},
        {"Form1", "GoBitBtn", Is<TBitBtn>(), "&Go!", {360, 376, 89, 49}, 2, true},
        {"Form1", "PlayBitBtn", Is<TBitBtn>(), "&Play one", {368, 240, 75, 25}, 3, true},
        {"Form1", "AddBitBtn", Is<TBitBtn>(), "&Add...", {368, 72, 75, 25}, 4, true},
        {"Form1", "DelBitBtn", Is<TBitBtn>(), "De&l", {368, 104, 75, 25}, 5, true},
        {"Form1", "UpBitBtn", Is<TBitBtn>(), "&Up", {368, 152, 75, 25}, 6, true},
        {"Form1", "DownBitBtn", Is<TBitBtn>(), "&Down", {368, 184, 75, 25}, 7, true},
        {"Form1", "SetOptBitBtn", Is<TBitBtn>(), "&Config...", {280, 400, 59, 25}, 8, true},
        {"Form1", "ListBox1", Is<TListBox>(), "", {16, 72, 337, 297}, 9, true},
        {"Form1", "ListOpenBitBtn", Is<TBitBtn>(), "&Open List...", {16, 384, 89, 25}, 10, true},
        {"Form1", "ListSaveBitBtn", Is<TBitBtn>(), "&Save List...", {112, 384, 89, 25}, 11, true},
        {"Form1", "BitBtn1", Is<TBitBtn>(), "A&bout...", {224, 400, 49, 25}, 12, true},
        {"Form1", "Label1", Is<TLabel>(), "Output Filename", {8, 8, kAutoSized, 15}, kNoTab, false},
        {"Form1", "Bevel1", Is<TBevel>(), "", {8, 56, 441, 1}, kNoTab, false},
        {"Form2", "MuteWaveEdit", Is<TEdit>(), nullptr, {16, 40, 209, 23}, 0, false},
        {"Form2", "MuteOpenBitBtn", Is<TBitBtn>(), "Set...", {241, 40, 65, 25}, 1, true},
        {"Form2", "OkBitBtn", Is<TBitBtn>(), "OK", {208, 80, 75, 25}, 2, true},
        {"Form2", "NoMuteCheckBox", Is<TCheckBox>(), "Don't put silence", {40, 88, 137, 17}, 3, true},
        {"Form2", "Label1", Is<TLabel>(), "Silent sample file to put between each samples", {16, 16, kAutoSized, 15},
            kNoTab, false},
        {"Form3", "Bevel1", Is<TBevel>(), "", {8, 8, 353, 169}, kNoTab, false},
        {"Form3", "Image1", Is<TImage>(), "", {24, 16, 129, 129}, kNoTab, false},
        {"Form3", "BitBtn1", Is<TBitBtn>(), "OK", {168, 16, 185, 41}, 0, true},
        {"Form3", "Label3", Is<TLabel>(), "Icon Designed & drafted by", {168, 72, kAutoSized, 15}, kNoTab, false},
        {"Form3", "Label4", Is<TLabel>(), "The Chainaroo team", {184, 96, kAutoSized, 15}, kNoTab, false},
        {"Form3", "Label1", Is<TLabel>(), "Programmed by", {168, 120, kAutoSized, 15}, kNoTab, false},
        {"Form3", "Label2", Is<TLabel>(), "The Chainaroo team", {184, 144, kAutoSized, 15}, kNoTab, false},
        {"Form3", "Label5", Is<TLabel>(), "Version " CHAINAROO_VERSION, {48, 152, kAutoSized, 15}, kNoTab, false},
    };
}
} // namespace

TEST(Windows, Controls)
{
    // The returned vector is a temporary, but the range-for keeps it alive until the loop ends, so
    // `row` stays valid.
    for (const ControlRow& row : ControlRows()) {
        SCOPED_TRACE(std::string(row.form) + "." + row.name);
        const TControl& control = FindControl(row.form, row.name);
        EXPECT_TRUE(row.isKind(control)) << "control of another class";
        // The guard is required, since comparing a `std::string` with a null `const char*` is
        // undefined behaviour.
        if (row.text != nullptr) {
            EXPECT_EQ(HeldText(control), row.text);
        }
        Rect expected = row.bounds;
        // For a text-sized label both width and height come from the control, so the 15 in its row
        // is not compared. `Form1`'s `Label1` at {8, 8, kAutoSized, 15} is thus checked for left 8
        // and top 8, and the driver's bounds must still agree with the measured size.
        if (expected.Width == kAutoSized) {
            expected.Width = control.Width();
            expected.Height = control.Height();
        }
        EXPECT_EQ((Rect {control.Left(), control.Top(), control.Width(), control.Height()}), expected);
        if (const auto* focusable = dynamic_cast<const TWinControl*>(&control)) {
            EXPECT_EQ(focusable->TabOrder(), row.tabOrder);
        }
        EXPECT_EQ(HasUserEvent(control), row.hasEvent);
        EXPECT_TRUE(control.Enabled());

        // What the screen shows of it: in place, enabled, with the control's text.
        EXPECT_EQ(ShownBounds(control), expected);
        EXPECT_TRUE(ShownEnabled(control));
        const TForm& form = FindForm(row.form);
        // Compared with the form's state rather than with true: a control on a window that is not
        // open must not be visible either.
        EXPECT_EQ(ShownVisible(control), FormShown(form));
        // The comparison is with the held text, not the row's, so `MuteWaveEdit` is covered here
        // although its row has null text.
        if (Is<TBitBtn>()(control) || Is<TCheckBox>()(control) || Is<TEdit>()(control)) {
            EXPECT_EQ(ShownText(control), HeldText(control));
        }
    }
}

TEST(Windows, CreditFonts)
{
    const struct {
        const TLabel* label;
        int color; // a TColor
    } rows[] {{Form3->Label4, clBlack}, {Form3->Label2, clWindowText}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label->Name());
        // The label must carry its own font; with the parent's, it would follow the form's and
        // lose the bold style expected next.
        EXPECT_FALSE(row.label->ParentFont());
        EXPECT_TRUE(row.label->Font()->Style() == TFontStyles {fsBold});
        EXPECT_EQ(row.label->Font()->Color(), row.color);
        EXPECT_EQ(row.label->Font()->Name(), "Arial");
        EXPECT_EQ(row.label->Font()->Height(), -12);
    }
}

TEST(Windows, AmpersandShownInHeading)
{
    // With accelerators on, the "&" in "Icon Designed & drafted by" would be taken as a shortcut
    // mark and not drawn.
    EXPECT_FALSE(Form3->Label3->ShowAccelChar());
}

TEST(Windows, ListSettings)
{
    const TListBox& list = *Form1->ListBox1;
    EXPECT_TRUE(list.MultiSelect());
    EXPECT_TRUE(list.ExtendedSelect());
    EXPECT_EQ(list.ItemHeight(), 15);
    // Holds only while no earlier test in the same run has left entries in the list.
    EXPECT_EQ(list.Items()->Count(), 0);
    EXPECT_TRUE(ListItems(list).empty());
}

TEST(Windows, ButtonSettings)
{
    const struct {
        const TBitBtn* button;
        const char* glyph;
        // Number of images side by side in the glyph file, for the button's different states. A
        // button without a glyph still reports 1.
        int glyphs;
        TBitBtnKind kind;
    } rows[] {
        {Form1->OutWaveBitBtn, "open-folder.xpm", 1, bkCustom},
        {Form1->PlayBitBtn, "play.xpm", 2, bkCustom},
        {Form1->UpBitBtn, "up-arrow.xpm", 2, bkCustom},
        {Form1->DownBitBtn, "down-arrow.xpm", 2, bkCustom},
        {Form1->GoBitBtn, "", 1, bkCustom},
        {Form2->MuteOpenBitBtn, "open-folder.xpm", 1, bkCustom},
        {Form2->OkBitBtn, "", 1, bkOK},
        {Form3->BitBtn1, "", 1, bkOK},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Describe(*row.button));
        EXPECT_EQ(row.button->Glyph(), row.glyph);
        EXPECT_EQ(row.button->NumGlyphs(), row.glyphs);
        EXPECT_EQ(row.button->Kind(), row.kind);
        // Just the two `bkOK` buttons answer Enter as their window's default; the six `bkCustom`
        // ones, `GoBitBtn` included, must not.
        EXPECT_EQ(row.button->Default(), row.kind == bkOK);
    }
}

TEST(Windows, Dialogs)
{
    // A filter is a description and a pattern separated by "|": the user reads the first part and
    // the second selects the files. Rows such as "*.*|*.*" show the pattern as its own
    // description.
    const std::string wavFiles = "Wavファイル|*.wav";
    const struct {
        const char* name;
        const TOpenDialog* dialog;
        bool isSaveDialog;
        std::string title, filter, defaultExt, fileName;
        TOpenOptions options;
    } rows[] {
        {"Add", Form1->OpenDialog1, false, "リストへの追加", wavFiles, "wav", "", {ofAllowMultiSelect}},
        {"Save to", Form1->SaveDialog1, true, "出力ファイル", wavFiles, "wav", "gattai.wav", {ofHideReadOnly}},
        {"Open List", Form1->OpenDialog2, false, "", "*.*|*.*", "", "", {ofHideReadOnly}},
        {"Save List", Form1->SaveDialog2, true, "", "*.*|*.*", "", "", {ofHideReadOnly}},
        {"silence file", Form2->OpenDialog1, false, "", "*.wav|*.wav", "", "mute.wav", {ofHideReadOnly}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Save dialogs also fit the `TOpenDialog` pointer, so the cast is what tells the two kinds
        // apart.
        EXPECT_EQ(dynamic_cast<const TSaveDialog*>(row.dialog) != nullptr, row.isSaveDialog);
        EXPECT_EQ(row.dialog->Title(), row.title);
        EXPECT_EQ(row.dialog->Filter(), row.filter);
        EXPECT_EQ(row.dialog->DefaultExt(), row.defaultExt);
        EXPECT_EQ(row.dialog->FileName(), row.fileName);
        EXPECT_TRUE(row.dialog->Options() == row.options);
    }
}

// Tab walks the focusable controls in their tab order and wraps round.
TEST(Windows, TabOrder)
{
    const struct {
        const char* form;
        const char* opener; // on the main window; null: none
        const char* closer;
    } rows[] {{"Form1", nullptr, nullptr}, {"Form2", "SetOptBitBtn", "OkBitBtn"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.form);
        TForm& form = FindForm(row.form);
        if (row.opener != nullptr)
            Click(FindControl("Form1", row.opener));
        // Stops the test here, because focus and key presses mean nothing in a window that is not
        // shown.
        ASSERT_TRUE(FormShown(form));
        std::vector<const TWinControl*> chain;
        for (int i = 0; i < form.ComponentCount(); ++i) {
            // Components that are not windowed controls cast to null and drop out, as do controls
            // with a negative tab order.
            const auto* control = dynamic_cast<const TWinControl*>(form.Components(i));
            if (control != nullptr && control->TabOrder() >= 0)
                chain.push_back(control);
        }
        // Components need not be listed in tab order, so the expected walk has to be sorted first.
        std::sort(chain.begin(), chain.end(), [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
        // Guards `front()` and the modulo below, both undefined for an empty chain.
        ASSERT_FALSE(chain.empty());

        // Fixes the starting point, since each expected control is counted in steps from the
        // first.
        Focus(*chain.front());
        ASSERT_EQ(FocusedControl(form), chain.front());
        for (std::size_t step = 1; step <= chain.size(); ++step) {
            PressKey(Key::Tab);
            // The modulo brings the last step back to the start. With `Form2`'s four controls,
            // steps 1 to 3 expect indexes 1 to 3, and step 4 gives 4 % 4 = 0, `MuteWaveEdit`
            // again.
            const TWinControl* expected = chain[step % chain.size()];
            EXPECT_EQ(FocusedControl(form), expected) << "Tab did not reach " << expected->Name();
        }
        if (row.closer != nullptr)
            Click(FindControl(row.form, row.closer));
        // An open secondary window disables the main one, so this confirms that closing it gave
        // input back before the next row or test.
        EXPECT_TRUE(Form1->Enabled());
    }
}
