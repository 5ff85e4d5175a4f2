// Form descriptions: a full description lands on the real controls; anything the
// reader does not know fails with a message naming the component and the property.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

#include "LayerForm.h"
#include "LayerTesting.h"
#include "classlib/Exceptions.h"
#include "src/reader/FormScaling.h"

namespace {

// Same form as QWidget::geometry(), so the class layer's bounds and the widget's can be compared
// directly.
QRect Bounds(const TControl& control)
{
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// The form is never shown: the constructor alone has to apply the description. Many properties are
// read twice, from the class layer and from the Qt widget, so a value that stops halfway is found.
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
    // Equal minimum and maximum sizes are how Qt keeps a window from being resized. Both match the
    // client size, not an outer size with borders.
    EXPECT_EQ(window.minimumSize(), QSize(320, 160));
    EXPECT_EQ(window.maximumSize(), QSize(320, 160));
    EXPECT_EQ(window.font().family(), "Arial");
    EXPECT_EQ(window.font().pixelSize(), 12);
    EXPECT_FALSE(window.windowIcon().isNull());

    EXPECT_EQ(Bounds(*form.NameEdit), QRect(16, 40, 209, 23));
    EXPECT_EQ(WidgetFor(form.NameEdit)->geometry(), QRect(16, 40, 209, 23));
    EXPECT_EQ(form.NameEdit->Text(), "start.wav");
    EXPECT_EQ(WidgetFor<QLineEdit>(form.NameEdit)->text(), "start.wav");
    // The edit ends up with the same pixel size as the form's font checked above.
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

    // The box is loaded as checked, although a change from code otherwise runs OnClick. The empty
    // Calls at the end shows that loading does not.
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
    // Text width depends on the fonts installed, so the expected size is measured with the label's
    // own font instead of written as numbers.
    const QFontMetrics metrics(heading->font());
    EXPECT_EQ(Bounds(*form.Heading), QRect(16, 16, metrics.horizontalAdvance("Drafted & drawn"), metrics.height()));
    EXPECT_EQ(heading->geometry(), Bounds(*form.Heading));

    EXPECT_EQ(form.Line->Shape(), bsTopLine);
    EXPECT_EQ(WidgetFor(form.Line)->geometry(), QRect(8, 120, 300, 1));
    auto* picture = WidgetFor<QLabel>(form.Picture);
    EXPECT_TRUE(picture->hasScaledContents());
    // The pixmap keeps the picture's own 8 by 4 pixels; the label stretches it when painting.
    EXPECT_EQ(picture->pixmap().size(), QSize(8, 4));

    EXPECT_EQ(form.PickDialog->Filter(), "Wavファイル|*.wav");
    EXPECT_EQ(form.PickDialog->Title(), "リストへの追加");
    EXPECT_EQ(form.PickDialog->DefaultExt(), "wav");
    EXPECT_TRUE(form.PickDialog->Options() == TOpenOptions {ofAllowMultiSelect});

    // Loading fires no events.
    EXPECT_TRUE(form.Calls.empty());
}

// Each entry in Calls is the handler's name, a colon and the sender's name. The check box starts
// checked: the click clears it (one call), the first SetChecked(true) sets it again (a second
// call), and the repeat adds nothing.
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
    // Qt gives keyboard focus only to widgets in the active window. Without this, focusWidget()
    // could be null and the Tab key would have no target.
    QApplication::setActiveWindow(WidgetFor(&form));
    form.GoBitBtn->SetFocus();
    // "?" stands for a wrong or missing focus, so a failure shows at which step the order broke.
    std::vector<std::string> visited {QApplication::focusWidget() == WidgetFor(form.GoBitBtn) ? "GoBitBtn" : "?"};
    const std::vector<TWinControl*> controls {form.GoBitBtn, form.NameEdit, form.OkBitBtn, form.QuietCheckBox};
    // Three Tabs reach the other three controls. The key goes in through Qt and the answer is read
    // from the class layer's Focused(), so the two must agree.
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

// A form laid out at 96 pixels per inch on a screen of 120: the client size, the
// controls' edges (rounded each, so the sizes follow the edges: Go is 82 wide, not
// 65 * 1.25 = 81), the form's font and a control's own, once only.
TEST(FormReader, ScalesToTheScreensPixelsPerInch)
{
    TLayerForm form(nullptr);
    ScaleFormToScreen(form, 120);
    // The form already stands at 120 here, so this call must change nothing. Scaled again, the
    // client width of 400 would become 500.
    ScaleFormToScreen(form, 120);

    EXPECT_EQ(form.PixelsPerInch(), 120);
    EXPECT_EQ(form.ClientWidth(), 400);
    EXPECT_EQ(form.ClientHeight(), 200);
    // Traced by edges: left 16 * 1.25 = 20 and right 225 * 1.25 = 281.25, rounded to 281, give a
    // width of 261. Top 50 and bottom 63 * 1.25 = 78.75, rounded to 79, give a height of 29.
    EXPECT_EQ(Bounds(*form.NameEdit), QRect(20, 50, 261, 29));
    EXPECT_EQ(WidgetFor(form.NameEdit)->geometry(), QRect(20, 50, 261, 29));
    // The right edge, 306 * 1.25 = 382.5, rounds up to 383; less the left edge, 301, that leaves
    // 82.
    EXPECT_EQ(Bounds(*form.GoBitBtn), QRect(301, 50, 82, 31));
    // A negative height counts the characters' height without the leading, so -15 matches a pixel
    // size of 15, from 12 * 1.25. A font scaled both by itself and through its parent would come
    // out near 19.
    EXPECT_EQ(form.Font()->Height(), -15);
    EXPECT_EQ(form.NameEdit->Font()->Height(), -15);
    EXPECT_EQ(form.Heading->Font()->Height(), -15);
    EXPECT_EQ(WidgetFor(form.Heading)->font().pixelSize(), 15);
    EXPECT_TRUE(form.Heading->Font()->Style().Contains(fsBold));

    // With Scaled off the same call leaves the layout at its designed size.
    TLayerForm kept(nullptr);
    kept.SetScaled(false);
    ScaleFormToScreen(kept, 120);
    EXPECT_EQ(kept.ClientWidth(), 320);
    EXPECT_EQ(Bounds(*kept.NameEdit), QRect(16, 40, 209, 23));
}

} // namespace
