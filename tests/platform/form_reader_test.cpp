// Form descriptions: a full description lands on the real controls; anything the
// reader does not know fails with a message naming the component and the property.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "LayerForm.h"
#include "LayerTesting.h"
#include "classlib/Exceptions.h"
#include "src/reader/FormScaling.h"

namespace {

QRect Bounds(const TControl& control)
{
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

TEST(FormReader, SetsEveryDescribedPropertyOnTheControls)
{
    TLayerForm form(nullptr);
    EXPECT_EQ(form.Name(), "LayerForm");
    EXPECT_EQ(form.Caption(), "Layer 'test' window");
    EXPECT_EQ(form.BorderStyle(), bsToolWindow);
    EXPECT_TRUE(form.BorderIcons().Empty());
    EXPECT_EQ(form.Left(), 120);
    EXPECT_EQ(form.Top(), 80);
    EXPECT_EQ(form.ClientWidth(), 320);
    EXPECT_EQ(form.ClientHeight(), 160);
    EXPECT_FALSE(form.Visible());
    QWidget& window = *WidgetFor(&form);
    EXPECT_EQ(window.windowTitle(), "Layer 'test' window");
    EXPECT_EQ(window.minimumSize(), QSize(320, 160));
    EXPECT_EQ(window.maximumSize(), QSize(320, 160));
    EXPECT_EQ(window.font().family(), "Arial");
    EXPECT_EQ(window.font().pixelSize(), 12);
    EXPECT_FALSE(window.windowIcon().isNull());

    EXPECT_EQ(Bounds(*form.NameEdit), QRect(16, 40, 209, 23));
    EXPECT_EQ(WidgetFor(form.NameEdit)->geometry(), QRect(16, 40, 209, 23));
    EXPECT_EQ(form.NameEdit->Text(), "start.wav");
    EXPECT_EQ(WidgetFor<QLineEdit>(form.NameEdit)->text(), "start.wav");
    EXPECT_EQ(WidgetFor(form.NameEdit)->font().pixelSize(), 12);

    auto* go = WidgetFor<QPushButton>(form.GoBitBtn);
    EXPECT_EQ(go->text(), "&Go");
    EXPECT_EQ(go->geometry(), QRect(241, 40, 65, 25));
    // Two glyphs: the red picture for the button, the grey one when disabled.
    EXPECT_EQ(go->iconSize(), QSize(4, 4));
    EXPECT_EQ(go->icon().pixmap(4, 4, QIcon::Normal).toImage().pixelColor(0, 3), QColor(Qt::red));
    EXPECT_EQ(go->icon().pixmap(4, 4, QIcon::Disabled).toImage().pixelColor(3, 3), QColor(0x80, 0x80, 0x80));

    EXPECT_EQ(form.OkBitBtn->Caption(), "OK");
    EXPECT_TRUE(form.OkBitBtn->Default());
    EXPECT_EQ(WidgetFor<QPushButton>(form.OkBitBtn)->text(), "OK");
    EXPECT_FALSE(WidgetFor<QPushButton>(form.OkBitBtn)->icon().isNull());

    EXPECT_TRUE(form.QuietCheckBox->Checked());
    EXPECT_TRUE(WidgetFor<QCheckBox>(form.QuietCheckBox)->isChecked());
    EXPECT_EQ(WidgetFor<QCheckBox>(form.QuietCheckBox)->text(), "Don't put silence");

    // The label shows its ampersand, in its own bold black font, sized to its text.
    auto* heading = WidgetFor<QLabel>(form.Heading);
    EXPECT_EQ(heading->text(), "Drafted & drawn");
    EXPECT_EQ(heading->textFormat(), Qt::PlainText);
    EXPECT_TRUE(heading->font().bold());
    EXPECT_FALSE(form.Heading->ParentFont());
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(Qt::black));
    const QFontMetrics metrics(heading->font());
    EXPECT_EQ(Bounds(*form.Heading), QRect(16, 16, metrics.horizontalAdvance("Drafted & drawn"), metrics.height()));
    EXPECT_EQ(heading->geometry(), Bounds(*form.Heading));

    EXPECT_EQ(form.Line->Shape(), bsTopLine);
    EXPECT_EQ(WidgetFor(form.Line)->geometry(), QRect(8, 120, 300, 1));
    auto* picture = WidgetFor<QLabel>(form.Picture);
    EXPECT_TRUE(picture->hasScaledContents());
    EXPECT_EQ(picture->pixmap().size(), QSize(8, 4));

    EXPECT_EQ(form.PickDialog->Filter(), "Wavファイル|*.wav");
    EXPECT_EQ(form.PickDialog->Title(), "リストへの追加");
    EXPECT_EQ(form.PickDialog->DefaultExt(), "wav");
    EXPECT_TRUE(form.PickDialog->Options() == TOpenOptions {ofAllowMultiSelect});

    // Loading fires no events.
    EXPECT_TRUE(form.Calls.empty());
}

TEST(FormReader, HandlersBoundByNameRunOnRealInput)
{
    TLayerForm form(nullptr);
    form.Show();
    form.Show(); // already visible: no second OnShow
    QTest::mouseClick(WidgetFor(form.GoBitBtn), Qt::LeftButton);
    QTest::mouseClick(WidgetFor(form.QuietCheckBox), Qt::LeftButton);
    EXPECT_FALSE(form.QuietCheckBox->Checked());
    form.QuietCheckBox->SetChecked(true); // a change from code runs OnClick too
    form.QuietCheckBox->SetChecked(true); // no change, no event
    EXPECT_EQ(form.Calls,
        (std::vector<std::string> {"FormShow:LayerForm", "GoBitBtnClick:GoBitBtn", "QuietCheckBoxClick:QuietCheckBox",
            "QuietCheckBoxClick:QuietCheckBox"}));
    EXPECT_TRUE(WidgetFor<QCheckBox>(form.QuietCheckBox)->isChecked());
}

TEST(FormReader, TabMovesThroughTheControlsInTabOrder)
{
    TLayerForm form(nullptr);
    form.Show();
    QApplication::setActiveWindow(WidgetFor(&form));
    form.GoBitBtn->SetFocus();
    std::vector<std::string> visited {QApplication::focusWidget() == WidgetFor(form.GoBitBtn) ? "GoBitBtn" : "?"};
    const std::vector<TWinControl*> controls {form.GoBitBtn, form.NameEdit, form.OkBitBtn, form.QuietCheckBox};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        std::string name = "?";
        for (TWinControl* control : controls) {
            if (control->Focused())
                name = control->Name();
        }
        visited.push_back(name);
    }
    EXPECT_EQ(visited, (std::vector<std::string> {"GoBitBtn", "NameEdit", "OkBitBtn", "QuietCheckBox"}));
}

// A small form for the reader's failures.
class TTinyForm : public TForm {
public:
    explicit TTinyForm(const std::string& description) : TForm(nullptr)
    {
        ReadFormText(*this, "Tiny.dfm", description, MakePublishedMembers(*this, Published()));
    }
    TBitBtn* Button = nullptr;
    TEdit* Box = nullptr;
    void ButtonClick(TObject*) { }

    static const PublishedTable<TTinyForm>& Published()
    {
        static constexpr PublishedField<TTinyForm> fields[]
            = {{"Button", &AssignPublished<&TTinyForm::Button>}, {"Box", &AssignPublished<&TTinyForm::Box>}};
        static constexpr PublishedHandler<TTinyForm> handlers[] = {{"ButtonClick", &TTinyForm::ButtonClick}};
        static constexpr PublishedTable<TTinyForm> table {fields, handlers};
        return table;
    }
};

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

std::string Edited(const std::string& from, const std::string& to)
{
    std::string text = kTiny;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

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
        TTinyForm form(Edited(c.from, c.to));
        FAIL() << "loaded without error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Descriptions, FormReaderErrorTest, testing::ValuesIn(kReadErrors),
    [](const auto& info) { return std::string(info.param.name); });

struct StringCase {
    std::string written;
    std::string value;
    friend void PrintTo(const StringCase& c, std::ostream* os) { *os << c.value; }
};

class FormReaderStringTest : public testing::TestWithParam<StringCase> { };

TEST_P(FormReaderStringTest, JoinsQuotedPartsAndCharacterCodes)
{
    TTinyForm form(Edited("Caption = 'Tiny'", "Caption = " + GetParam().written));
    EXPECT_EQ(form.Caption(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Strings, FormReaderStringTest,
    testing::Values(StringCase {"''", ""}, StringCase {"'Don''t'", "Don't"}, StringCase {"'a' +\n    'b'", "ab"},
        StringCase {"#12522#12473#12488'!'", "リスト!"}, StringCase {"'Wav'#12501'ァイル'", "Wavファイル"}));

// A form laid out at 96 pixels per inch on a screen of 120: the client size, the
// controls' edges (rounded each, so the sizes follow the edges: Go is 82 wide, not
// 65 * 1.25 = 81), the form's font and a control's own, once only.
TEST(FormReader, ScalesToTheScreensPixelsPerInch)
{
    TLayerForm form(nullptr);
    ScaleFormToScreen(form, 120);
    ScaleFormToScreen(form, 120);

    EXPECT_EQ(form.PixelsPerInch(), 120);
    EXPECT_EQ(form.ClientWidth(), 400);
    EXPECT_EQ(form.ClientHeight(), 200);
    EXPECT_EQ(Bounds(*form.NameEdit), QRect(20, 50, 261, 29));
    EXPECT_EQ(WidgetFor(form.NameEdit)->geometry(), QRect(20, 50, 261, 29));
    EXPECT_EQ(Bounds(*form.GoBitBtn), QRect(301, 50, 82, 31));
    EXPECT_EQ(form.Font()->Height(), -15);
    EXPECT_EQ(form.NameEdit->Font()->Height(), -15);
    EXPECT_EQ(form.Heading->Font()->Height(), -15);
    EXPECT_EQ(WidgetFor(form.Heading)->font().pixelSize(), 15);
    EXPECT_TRUE(form.Heading->Font()->Style().Contains(fsBold));

    TLayerForm kept(nullptr);
    kept.SetScaled(false);
    ScaleFormToScreen(kept, 120);
    EXPECT_EQ(kept.ClientWidth(), 320);
    EXPECT_EQ(Bounds(*kept.NameEdit), QRect(16, 40, 209, 23));
}

TEST(FormReader, MissingDescriptionNamesTheFile)
{
    class TMissing : public TForm {
    public:
        TMissing() : TForm(nullptr) { ReadFormResource(*this, "Missing.dfm", {}); }
    };
    try {
        TMissing form;
        FAIL() << "loaded";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), "Missing.dfm: no such form description among the program's resources");
    }
}

} // namespace
