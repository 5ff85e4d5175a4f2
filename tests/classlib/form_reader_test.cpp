// Form descriptions: a full description lands on the controls and their peers;
// anything the reader does not know fails with a message naming the component and
// the property.
#include <memory>

#include <gtest/gtest.h>

#include "LayerForm.h"
#include "NullTesting.h"
#include "classlib/Exceptions.h"

namespace {

// Packs the control's own numbers into the peer's type, so one expected value can check both
// sides.
NullBounds Bounds(const TControl& control)
{
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

TEST(FormReader, SetsEveryDescribedPropertyOnThePeers)
{
    // Construction reads the whole description. Many values are checked twice, on the control and
    // on its peer, because a value that is stored but never passed on would show only in the peer.
    TLayerForm form(nullptr);
    EXPECT_EQ(form.Name(), "LayerForm");
    EXPECT_EQ(form.Caption(), "Layer 'test' window");
    EXPECT_EQ(form.BorderStyle(), bsToolWindow);
    EXPECT_TRUE(form.BorderIcons().Empty());
    EXPECT_EQ(form.ClientWidth(), 320);
    EXPECT_EQ(form.ClientHeight(), 160);
    EXPECT_FALSE(form.Visible());
    const auto& window = PeerOf<NullFormPeer>(&form);
    EXPECT_EQ(window.Caption, "Layer 'test' window");
    EXPECT_EQ(window.BorderStyle, bsToolWindow);
    EXPECT_TRUE(window.BorderIcons.Empty());
    // Left and top come with the client size here: 320 by 160 are the same numbers as ClientWidth
    // and ClientHeight above.
    EXPECT_EQ(window.Bounds, (NullBounds {120, 80, 320, 160}));
    EXPECT_FALSE(window.Visible);
    // Stops the test if no font was set, since the next lines dereference the optional.
    ASSERT_TRUE(window.Font.has_value());
    EXPECT_EQ(window.Font->Name, "Arial");
    EXPECT_EQ(window.Font->Height, -12);
    EXPECT_EQ(window.Icon, "two-arrows.xpm");

    const auto& name = PeerOf<NullEditPeer>(form.NameEdit);
    EXPECT_EQ(name.Bounds, (NullBounds {16, 40, 209, 23}));
    EXPECT_EQ(name.Parent, form.Peer());
    EXPECT_EQ(name.Text(), "start.wav");
    EXPECT_EQ(form.NameEdit->Text(), "start.wav");

    const auto& go = PeerOf<NullButtonPeer>(form.GoBitBtn);
    EXPECT_EQ(go.Caption, "&Go");
    EXPECT_EQ(go.Bounds, (NullBounds {241, 40, 65, 25}));
    // Two glyphs: the picture for the button, the one beside it when disabled.
    EXPECT_EQ(go.Glyph, "two-arrows.xpm");
    EXPECT_EQ(go.NumGlyphs, 2);

    EXPECT_EQ(form.OkBitBtn->Caption(), "OK");
    EXPECT_TRUE(form.OkBitBtn->Default());
    EXPECT_EQ(PeerOf<NullButtonPeer>(form.OkBitBtn).Caption, "OK");
    EXPECT_EQ(PeerOf<NullButtonPeer>(form.OkBitBtn).StockGlyph, bkOK);

    EXPECT_TRUE(form.QuietCheckBox->Checked());
    EXPECT_TRUE(PeerOf<NullCheckBoxPeer>(form.QuietCheckBox).Checked);
    EXPECT_EQ(PeerOf<NullCheckBoxPeer>(form.QuietCheckBox).Caption, "Don't put silence");

    // The label shows its ampersand, in its own bold black font, sized to its text.
    const auto& heading = PeerOf<NullLabelPeer>(form.Heading);
    EXPECT_EQ(heading.Text, "Drafted & drawn");
    EXPECT_EQ(heading.AccelIndex, -1);
    EXPECT_FALSE(form.Heading->ParentFont());
    ASSERT_TRUE(heading.Font.has_value());
    EXPECT_TRUE(heading.Font->Style.Contains(fsBold));
    EXPECT_EQ(heading.Font->Color, clBlack);
    // The text "Drafted & drawn" has 15 characters, ampersand and spaces included, and the null
    // peer gives each the same width.
    const NullBounds textBounds {16, 16, NullLabelPeer::kCharWidth * 15, NullLabelPeer::kLineHeight};
    EXPECT_EQ(Bounds(*form.Heading), textBounds);
    EXPECT_EQ(heading.Bounds, textBounds);

    EXPECT_EQ(form.Line->Shape(), bsTopLine);
    EXPECT_EQ(PeerOf<NullBevelPeer>(form.Line).Shape, bsTopLine);
    EXPECT_EQ(PeerOf<NullBevelPeer>(form.Line).Bounds, (NullBounds {8, 120, 300, 1}));
    EXPECT_EQ(PeerOf<NullImagePeer>(form.Picture).Picture, "two-arrows.xpm");
    EXPECT_TRUE(PeerOf<NullImagePeer>(form.Picture).Stretch);

    EXPECT_EQ(form.PickDialog->Filter(), "Wavファイル|*.wav");
    EXPECT_EQ(form.PickDialog->Title(), "リストへの追加");
    EXPECT_EQ(form.PickDialog->DefaultExt(), "wav");
    EXPECT_TRUE(form.PickDialog->Options() == TOpenOptions {ofAllowMultiSelect});

    // Loading fires no events.
    EXPECT_TRUE(form.Calls.empty());
}

TEST(FormReader, HandlersBoundByNameRunOnTheUsersInput)
{
    // Handlers are reached through the peers, as a user would reach them, to prove that the names
    // in the description were bound to this form's methods.
    TLayerForm form(nullptr);
    form.Show();
    form.Show(); // already visible: no second OnShow
    EXPECT_TRUE(PeerOf<NullFormPeer>(&form).Visible);
    PeerOf<NullButtonPeer>(form.GoBitBtn).Click();
    PeerOf<NullCheckBoxPeer>(form.QuietCheckBox).Click();
    // The description has the box checked, so one click clears it.
    EXPECT_FALSE(form.QuietCheckBox->Checked());
    form.QuietCheckBox->SetChecked(true); // a change from code runs OnClick too
    form.QuietCheckBox->SetChecked(true); // no change, no event
    // The two check box entries are the click and the first SetChecked; the second SetChecked adds
    // none.
    EXPECT_EQ(form.Calls,
        (std::vector<std::string> {"FormShow:LayerForm", "GoBitBtnClick:GoBitBtn", "QuietCheckBoxClick:QuietCheckBox",
            "QuietCheckBoxClick:QuietCheckBox"}));
    EXPECT_TRUE(PeerOf<NullCheckBoxPeer>(form.QuietCheckBox).Checked);
}

TEST(FormReader, TabChainFollowsTheTabOrder)
{
    TLayerForm form(nullptr);
    form.Show();
    // The button comes before the edit although it stands to the right of it, so position does not
    // decide the order. The label, bevel and image are not in the chain. Pointers are compared, so
    // these must be the very peers of the controls.
    EXPECT_EQ(PeerOf<NullFormPeer>(&form).TabChain,
        (std::vector<ControlPeer*> {
            form.GoBitBtn->Peer(), form.NameEdit->Peer(), form.OkBitBtn->Peer(), form.QuietCheckBox->Peer()}));
}

// A small form for the reader's failures.
class TTinyForm : public TForm {
public:
    // Takes the description as text, so each test can load its own variant without a resource. A
    // reading error leaves the constructor as an exception, and no form comes into being.
    explicit TTinyForm(const std::string& description) : TForm(nullptr)
    {
        // MakePublishedMembers ties the shared table to this object. The null initialisers below
        // have already run when this body starts, so they cannot wipe what the reader sets.
        ReadFormText(*this, "Tiny.dfm", description, MakePublishedMembers(*this, Published()));
    }
    TBitBtn* Button = nullptr;
    TEdit* Box = nullptr;
    // Empty because the tests need only its name to be found when OnClick is bound; nothing clicks
    // the button.
    void ButtonClick(TObject*) { }

    static const PublishedTable<TTinyForm>& Published()
    {
        // Both fields must have a component in the text, so a description without Box is an error
        // even if the rest is well formed.
        static constexpr PublishedField<TTinyForm> fields[]
            = {{"Button", &AssignPublished<&TTinyForm::Button>}, {"Box", &AssignPublished<&TTinyForm::Box>}};
        static constexpr PublishedHandler<TTinyForm> handlers[] = {{"ButtonClick", &TTinyForm::ButtonClick}};
        static constexpr PublishedTable<TTinyForm> table {fields, handlers};
        return table;
    }
};

// A valid description that the cases spoil in one place each. The numbers on the right are the
// lines that syntax errors report, so adding or removing a line here changes the expected
// messages.
const std::string kTiny = "object Tiny: TTinyForm\n" // 1
                          "  Caption = 'Tiny'\n" // 2
                          "  object Button: TBitBtn\n" // 3
                          "    Caption = 'Go'\n" // 4
                          "    OnClick = ButtonClick\n" // 5
                          "  end\n" // 6
                          "  object Box: TEdit\n" // 7
                          "    Text = 'x'\n" // 8
                          "  end\n" // 9
                          "end\n"; // 10

// Replaces the first occurrence only, so the text sought must be long enough to be unique:
// "Caption = " alone would hit the form's caption and not the button's.
std::string Edited(const std::string& from, const std::string& to)
{
    std::string text = kTiny;
    // If the text is not there, the check below names it before replace throws std::out_of_range
    // on the npos position.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The edit that spoils the description, and the complete message the reader must give for it.
struct ReadErrorCase {
    const char* name;
    std::string from, to;
    std::string message;
    friend void PrintTo(const ReadErrorCase& c, std::ostream* os) { *os << c.name; }
};

const ReadErrorCase kReadErrors[] = {
    {"UnknownClass", "Box: TEdit", "Box: TEditBox", "Tiny.dfm: Box: unknown class 'TEditBox'"},
    {"UnknownProperty", "Text = 'x'", "Colour = 1", "Tiny.dfm: Box.Colour: unknown property"},
    {"PropertyOfAnotherClass", "Text = 'x'", "Caption = 'x'", "Tiny.dfm: Box.Caption: unknown property"},
    {"UnknownEnumValue", "Caption = 'Tiny'", "BorderStyle = bsRound",
        "Tiny.dfm: Tiny.BorderStyle: unknown value 'bsRound'"},
    {"UnknownSetMember", "Caption = 'Tiny'", "BorderIcons = [biSystemMenu, biClose]",
        "Tiny.dfm: Tiny.BorderIcons: unknown value 'biClose'"},
    {"UnknownHandler", "OnClick = ButtonClick", "OnClick = ButonClick",
        "Tiny.dfm: Button.OnClick: unknown handler 'ButonClick'"},
    {"ValueOfTheWrongKind", "Caption = 'Go'", "Caption = 12", "Tiny.dfm: Button.Caption: string expected"},
    {"MissingImage", "Caption = 'Go'", "Glyph = 'nothing.xpm'", "Tiny.dfm: Button.Glyph: no image 'nothing.xpm'"},
    {"FieldOfAnotherClass", "Box: TEdit\n    Text = 'x'", "Box: TCheckBox",
        "Tiny.dfm: Box: published field of another class"},
    {"ComponentWithoutField", "  object Box", "  object Stray: TEdit\n  end\n  object Box",
        "Tiny.dfm: Stray: no published field of that name"},
    {"FieldWithoutComponent", "  object Box: TEdit\n    Text = 'x'\n  end\n", "",
        "Tiny.dfm: Box: published field has no component in the description"},
    {"MissingEquals", "Text = 'x'", "Text 'x'", "Tiny.dfm: line 8: '=' expected"},
    {"UnterminatedString", "Text = 'x'", "Text = 'x", "Tiny.dfm: line 8: unterminated string"},
    {"MissingEnd", "  end\nend\n", "  end\n", "Tiny.dfm: line 10: property, 'object' or 'end' expected"},
};

class FormReaderErrorTest : public testing::TestWithParam<ReadErrorCase> { };

TEST_P(FormReaderErrorTest, NamesFileComponentAndProperty)
{
    const ReadErrorCase& c = GetParam();
    try {
        // The constructor does the reading, so the exception must come from this line; if it does
        // not, FAIL ends the test.
        TTinyForm form(Edited(c.from, c.to));
        FAIL() << "loaded without error";
    } catch (const EReadError& error) {
        // Compares the whole message, so a change of wording in the reader has to be repeated in
        // the table.
        EXPECT_EQ(error.Message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Descriptions, FormReaderErrorTest, testing::ValuesIn(kReadErrors),
    [](const auto& info) { return std::string(info.param.name); });

// The value as it stands in the description, quotes and codes included, and the string it must
// become.
struct StringCase {
    std::string written;
    std::string value;
    friend void PrintTo(const StringCase& c, std::ostream* os) { *os << c.value; }
};

class FormReaderStringTest : public testing::TestWithParam<StringCase> { };

TEST_P(FormReaderStringTest, JoinsQuotedPartsAndCharacterCodes)
{
    // The form's caption serves as the carrier, being a plain string property that can be read
    // back directly.
    TTinyForm form(Edited("Caption = 'Tiny'", "Caption = " + GetParam().written));
    EXPECT_EQ(form.Caption(), GetParam().value);
}

// Covers the empty string, a doubled quote standing for one, parts joined by + across a line
// break, and character codes next to quoted text. In the last case 'Wav', code 12501 and 'ァイル'
// join without a separator to give Wavファイル. No name function is given, so the cases are numbered;
// values such as these could not be test names.
INSTANTIATE_TEST_SUITE_P(Strings, FormReaderStringTest,
    testing::Values(StringCase {"''", ""}, StringCase {"'Don''t'", "Don't"}, StringCase {"'a' +\n    'b'", "ab"},
        StringCase {"#12522#12473#12488'!'", "リスト!"}, StringCase {"'Wav'#12501'ァイル'", "Wavファイル"}));

TEST(FormReader, MissingDescriptionNamesTheFile)
{
    // A local class is enough, since only its constructor matters.
    class TMissing : public TForm {
    public:
        // The member list can be empty because the lookup of the description fails before a
        // component or handler has to be matched.
        TMissing() : TForm(nullptr) { ReadFormResource(*this, "Missing.dfm", {}); }
    };
    try {
        TMissing form;
        FAIL() << "loaded";
    } catch (const EReadError& error) {
        // With no text to point into, the message carries the file name alone, without a line or
        // component.
        EXPECT_EQ(error.Message(), "Missing.dfm: no such form description among the program's resources");
    }
}

} // namespace
