// Forms as windows: borders and title-bar buttons, close requests from the desktop,
// Enter and the default button, and the application's exception display and loop.
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <new>

#include <gtest/gtest.h>

#include "LayerForm.h"
#include "LayerTesting.h"
#include "classlib/Exceptions.h"
#include "testsupport/MessageBoxRecorder.h"

namespace {

struct WindowCase {
    const char* name;
    TBorderStyle style;
    TBorderIcons icons;
    // Decides how the form is created. Closing a main form also terminates the application.
    bool main;
    // What the desktop sees and what a close request does.
    Qt::WindowFlags present, absent;
    bool fixedSize;
    bool closes;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

// The two windows without biSystemMenu have no close button and must also refuse a close request
// that arrives another way. Only the sizeable border leaves the size free.
const WindowCase kWindows[] = {
    {"MainWindow", bsSingle, {biSystemMenu, biMinimize}, true,
        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint,
        Qt::WindowMaximizeButtonHint, true, true},
    {"SettingsToolWindow", bsToolWindow, {}, false, Qt::Tool,
        Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, true, false},
    {"AboutWindow", bsSingle, {}, false, Qt::WindowTitleHint,
        Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, true, false},
    {"SizeableWindow", bsSizeable, {biSystemMenu, biMinimize, biMaximize}, false,
        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint, {}, false, true},
};

class FormWindowTest : public testing::TestWithParam<WindowCase> { };

TEST_P(FormWindowTest, BorderAndCloseRequest)
{
    const WindowCase& c = GetParam();
    // CreateForm takes the pointer by reference and sets it; the other branch makes a form that
    // the application does not treat as its main one.
    TForm* form = nullptr;
    if (c.main) {
        Application->CreateForm(form);
    } else {
        form = new TForm(nullptr);
    }
    // Frees the form at the end of the case, whichever way it was made, so no window is left for
    // the next one.
    std::unique_ptr<TForm> owned(form);
    form->SetBorderStyle(c.style);
    form->SetBorderIcons(c.icons);
    form->SetBounds(30, 40, 200, 100);
    form->Show();
    QWidget& window = *WidgetFor(form);
    // Compared with the whole mask, since Qt::Tool is made of several bits, some of them shared
    // with other window types. A test for non-zero would accept an ordinary window.
    EXPECT_EQ(window.windowFlags() & c.present, c.present);
    EXPECT_EQ(window.windowFlags() & c.absent, Qt::WindowFlags {});
    EXPECT_EQ(window.size(), QSize(200, 100));
    EXPECT_EQ(window.minimumSize() == window.maximumSize(), c.fixedSize);

    // Application is shared by the whole run, so Terminated may already be true from an earlier
    // main form. Other windows are therefore checked for leaving it as it was.
    const bool terminatedBefore = Application->Terminated();
    // close() handles the request before it returns, so the results can be read at once.
    window.close(); // what the desktop's close box or Alt+F4 sends
    EXPECT_EQ(form->Visible(), !c.closes);
    EXPECT_EQ(window.isVisible(), !c.closes);
    EXPECT_EQ(Application->Terminated(), c.main || terminatedBefore);
}

INSTANTIATE_TEST_SUITE_P(Windows, FormWindowTest, testing::ValuesIn(kWindows),
    [](const auto& info) { return std::string(info.param.name); });

struct EnterCase {
    const char* name;
    std::function<TWinControl*(TLayerForm&)> control;
    bool okEnabled;
    std::vector<std::string> calls; // after the form's show
    friend void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }
};

// A button that gets Enter itself comes before the default button. With the default button
// disabled, Enter is not passed on to another button, and only the form's show is recorded.
const EnterCase kEnterCases[] = {
    {"InTheEditPressesTheDefaultButton", [](TLayerForm& f) { return f.NameEdit; }, true,
        {"FormShow:LayerForm", "OkBitBtnClick:OkBitBtn"}},
    {"OnTheCheckBoxPressesTheDefaultButton", [](TLayerForm& f) { return f.QuietCheckBox; }, true,
        {"FormShow:LayerForm", "OkBitBtnClick:OkBitBtn"}},
    {"OnAnotherButtonPressesThatButton", [](TLayerForm& f) { return f.GoBitBtn; }, true,
        {"FormShow:LayerForm", "GoBitBtnClick:GoBitBtn"}},
    {"WithTheDefaultButtonDisabledDoesNothing", [](TLayerForm& f) { return f.NameEdit; }, false,
        {"FormShow:LayerForm"}},
};

class EnterKeyTest : public testing::TestWithParam<EnterCase> { };

TEST_P(EnterKeyTest, Presses)
{
    const EnterCase& c = GetParam();
    TLayerForm form(nullptr);
    form.Show();
    form.OkBitBtn->SetEnabled(c.okEnabled);
    // The key is sent directly to the chosen widget, so the case does not depend on which control
    // has the focus.
    QTest::keyClick(WidgetFor(c.control(form)), Qt::Key_Return);
    EXPECT_EQ(form.Calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Enter, EnterKeyTest, testing::ValuesIn(kEnterCases), [](const auto& info) { return std::string(info.param.name); });

struct ThrownCase {
    const char* name;
    std::function<void()> raise;
    // A list, so that an empty one can say that no box may appear at all, as for Abort.
    std::vector<std::string> shown; // the texts of the boxes shown
    friend void PrintTo(const ThrownCase& c, std::ostream* os) { *os << c.name; }
};

// EListError is given only the index and makes its text from it. For bad_alloc a readable sentence
// is shown in place of the library's what() text.
const ThrownCase kThrown[] = {
    {"ClassLibraryException", [] { throw Exception("Cannot open out.wav: disk full"); },
        {"Cannot open out.wav: disk full"}},
    {"ListIndexError", [] { throw EListError(-1); }, {"List index out of bounds (-1)"}},
    {"StandardException", [] { throw std::bad_alloc(); }, {"Not enough memory: the command was not finished."}},
    {"SilentAbort", [] { Abort(); }, {}},
};

class HandlerExceptionTest : public testing::TestWithParam<ThrownCase> { };

TEST_P(HandlerExceptionTest, IsShownWithTheTitleAndErrorIconAndInputGoesOn)
{
    const ThrownCase& c = GetParam();
    TLayerForm form(nullptr);
    form.Show();
    // Replaces the handler bound from the description, so this click leaves no GoBitBtnClick in
    // Calls.
    form.GoBitBtn->OnClick = [&](TObject*) { c.raise(); };
    // Has to exist before the click so that it records the box the handler's exception causes.
    MessageBoxRecorder boxes;
    // The exception must be caught before it gets back into Qt, whose event delivery does not
    // support exceptions passing through it. One that escaped would end the test here.
    QTest::mouseClick(WidgetFor(form.GoBitBtn), Qt::LeftButton);
    std::vector<std::string> shown;
    for (const MessageBoxRequest& box : boxes.Shown()) {
        shown.push_back(box.Text);
        EXPECT_EQ(box.Caption, "Chainaroo");
        EXPECT_EQ(box.Flags, MB_OK | MB_ICONERROR);
    }
    EXPECT_EQ(shown, c.shown);
    // This button still has its own handler, so its entry in Calls shows that input works after
    // the failure. back() is valid because FormShow has already been recorded.
    QTest::mouseClick(WidgetFor(form.OkBitBtn), Qt::LeftButton);
    EXPECT_EQ(form.Calls.back(), "OkBitBtnClick:OkBitBtn");
}

INSTANTIATE_TEST_SUITE_P(Thrown, HandlerExceptionTest, testing::ValuesIn(kThrown),
    [](const auto& info) { return std::string(info.param.name); });

// The real loop: Run shows the main form, survives a failing handler, and returns
// when the main form is closed.
TEST(ApplicationLoop, RunsUntilTheMainFormCloses)
{
    TLayerForm* form = nullptr;
    Application->CreateForm(form);
    std::unique_ptr<TLayerForm> owned(form);
    // The form is described without border icons, and a window without the system menu refuses to
    // close. Without this line the close below would be ignored and Run would not return.
    form->SetBorderIcons({biSystemMenu, biMinimize});
    form->GoBitBtn->OnClick = [](TObject*) { throw Exception("first click fails"); };
    MessageBoxRecorder boxes;
    // Run blocks, so the input is queued beforehand and delivered once the loop turns. The order
    // matters: the failing click comes first, the second shows the loop survived it, and the close
    // ends it.
    QTimer::singleShot(0, [form] {
        QTest::mouseClick(WidgetFor(form->GoBitBtn), Qt::LeftButton);
        QTest::mouseClick(WidgetFor(form->OkBitBtn), Qt::LeftButton);
        WidgetFor(form)->close();
    });
    Application->Run();
    EXPECT_EQ(form->Calls, (std::vector<std::string> {"FormShow:LayerForm", "OkBitBtnClick:OkBitBtn"}));
    // ASSERT stops the test here if no box was recorded, before element 0 is read.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, "first click fails");
    EXPECT_FALSE(form->Visible());
}

struct RealBoxCase {
    const char* name;
    int flags;
    // The button is named in Qt's terms and the answer as the Windows ID the caller gets, so each
    // row also checks the translation between them.
    QMessageBox::StandardButton press;
    int answer;
    QMessageBox::Icon icon;
    friend void PrintTo(const RealBoxCase& c, std::ostream* os) { *os << c.name; }
};

class RealMessageBoxTest : public testing::TestWithParam<RealBoxCase> { };

TEST_P(RealMessageBoxTest, IsModalAndAnswersWithTheButtonPressed)
{
    const RealBoxCase& c = GetParam();
    QString text, title;
    // The three values are copied while the box is open, since it is gone once MessageBox returns.
    // If the timer never ran, the empty text would fail the check even where NoIcon is expected.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Queued first because MessageBox does not return until a button is pressed. The box's own
    // modal loop runs the timer, which finds the box as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        // The button must be one that the flags put in the box, as button() returns null for one
        // that is not there.
        box->button(c.press)->click();
    });
    EXPECT_EQ(Application->MessageBox("Success!!!!", "Chainaroo", c.flags), c.answer);
    EXPECT_EQ(text, "Success!!!!");
    EXPECT_EQ(title, "Chainaroo");
    EXPECT_EQ(icon, c.icon);
}

INSTANTIATE_TEST_SUITE_P(Boxes, RealMessageBoxTest,
    testing::Values(RealBoxCase {"PlainOk", MB_OK, QMessageBox::Ok, IDOK, QMessageBox::NoIcon},
        RealBoxCase {"Error", MB_OK | MB_ICONERROR, QMessageBox::Ok, IDOK, QMessageBox::Critical},
        RealBoxCase {"QuestionNo", MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO, QMessageBox::Question}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
