// Message boxes through the real Qt box: the text is shown as written, never
// read as markup, whether a command or the exception display shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "classlib/Application.h"
#include "classlib/Exceptions.h"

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

} // namespace
