// Message boxes through the real Qt box: the text is shown as written, never
// read as markup, whether a command or the exception display shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <new>
#include <string>
#include <system_error>

#include "classlib/Application.h"
#include "classlib/Exceptions.h"
#include "testsupport/MessageBoxRecorder.h"

namespace {

struct BoxCase {
    std::string name;
    std::function<void(const std::string& text)> show;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

// What the box that came up showed, read from its widgets.
struct ShownBox {
    bool seen = false;
    Qt::TextFormat boxFormat = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QString labelText;
};

class MessageBoxText : public testing::TestWithParam<BoxCase> { };

TEST_P(MessageBoxText, ShowsMarkupAsWritten)
{
    const std::string text = "/s/<h1>x</h1><a href=\"https://example.com/\">take</a>.wav: cannot open";
    ShownBox shown;
    QTimer::singleShot(0, qApp, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        shown.seen = true;
        shown.boxFormat = box->textFormat();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown.labelFormat = label->textFormat();
            shown.labelText = label->text();
        }
        box->accept();
    });
    GetParam().show(text);

    ASSERT_TRUE(shown.seen) << "no message box came up";
    EXPECT_EQ(shown.boxFormat, Qt::PlainText);
    EXPECT_EQ(shown.labelFormat, Qt::PlainText);
    EXPECT_EQ(shown.labelText, QString::fromStdString(text));
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxText,
    testing::Values(
        BoxCase {"MessageBox", [](const std::string& text) { Application->MessageBox(text, "Chainaroo", MB_OK); }},
        BoxCase {"ExceptionDisplay", [](const std::string& text) { Application->ShowException(Exception(text)); }}),
    [](const auto& info) { return info.param.name; });

// An exception out of an event handler is shown in words: what the standard
// library throws carries only its type's name, which tells a user nothing.
TEST(ExceptionDisplay, NeverShowsABareExceptionType)
{
    const struct {
        const char* name;
        std::function<void()> handler;
        std::string shown;
    } rows[] {
        {"out of memory", [] { throw std::bad_alloc(); }, "Not enough memory: the command was not finished."},
        {"array too long", [] { throw std::bad_array_new_length(); },
            "Not enough memory: the command was not finished."},
        {"a bug", [] { std::function<void()>()(); },
            "Internal error: the command was not finished (bad_function_call)."},
        {"the program's own message", [] { throw Exception("/s/a.wav: cannot open: No such file or directory"); },
            "/s/a.wav: cannot open: No such file or directory"},
        {"a system failure",
            [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); },
            std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)).what()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const MessageBoxRecorder boxes;
        Application->HandleEvent(row.handler);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text, row.shown);
        EXPECT_EQ(boxes.Shown()[0].Flags, UINT(MB_OK | MB_ICONERROR));
    }
}

} // namespace
