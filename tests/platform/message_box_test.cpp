// Message boxes through the real Qt box: the text is shown as written, never
// read as markup, whether a command or the exception display shows it.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <new>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "classlib/Application.h"
#include "classlib/Exceptions.h"
#include "classlib/MessageText.h"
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
    QRect frame; // the box on the screen
    QRect screen; // the screen's room for windows
};

// Shows `text` as `boxCase` does and reads the box while it is up.
ShownBox ShowAndRead(const BoxCase& boxCase, const std::string& text)
{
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
        shown.frame = box->frameGeometry();
        shown.screen = box->screen()->availableGeometry();
        box->accept();
    });
    boxCase.show(text);
    return shown;
}

class MessageBoxText : public testing::TestWithParam<BoxCase> { };

TEST_P(MessageBoxText, ShowsMarkupAsWritten)
{
    const std::string text = "/s/<h1>x</h1><a href=\"https://example.com/\">take</a>.wav: cannot open";
    const ShownBox shown = ShowAndRead(GetParam(), text);

    ASSERT_TRUE(shown.seen) << "no message box came up";
    EXPECT_EQ(shown.boxFormat, Qt::PlainText);
    EXPECT_EQ(shown.labelFormat, Qt::PlainText);
    EXPECT_EQ(shown.labelText, QString::fromStdString(text));
}

// A name as long as a path may be is shown by its two ends, so that the box
// fits the screen and the reason after the name is seen.
TEST_P(MessageBoxText, LongPathShownByItsEnds)
{
    std::string path;
    while (path.size() + 16 < 4095)
        path += "/folder-" + std::to_string(100000 + path.size());
    path += "/sample-ドラム.wav";
    const std::string reason = ": cannot open: File name too long";
    const ShownBox shown = ShowAndRead(GetParam(), path + reason);

    ASSERT_TRUE(shown.seen) << "no message box came up";
    const std::string text = shown.labelText.toStdString();
    EXPECT_TRUE(text.starts_with(path.substr(0, 40))) << text;
    EXPECT_TRUE(text.ends_with(path.substr(path.size() - 40) + reason)) << text;
    EXPECT_NE(text.find("…"), std::string::npos) << text;
    EXPECT_TRUE(shown.screen.contains(shown.frame))
        << "the box, " << shown.frame.width() << "x" << shown.frame.height() << ", runs off the screen";
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxText,
    testing::Values(
        BoxCase {"MessageBox", [](const std::string& text) { Application->MessageBox(text, "Chainaroo", MB_OK); }},
        BoxCase {"ExceptionDisplay", [](const std::string& text) { Application->ShowException(Exception(text)); }}),
    [](const auto& info) { return info.param.name; });

// Each over-long line is cut on its own, between characters of any width;
// lines of ordinary length stay whole.
TEST(MessageText, CutsEachLongLineBetweenCharacters)
{
    const std::string drums = [] {
        std::string text;
        for (int i = 0; i < 400; ++i)
            text += "ドラム";
        return text;
    }();
    const std::string shown = FitForMessageBox("Sample 2:\n/" + drums + ": cannot open\n\nNothing was joined.");

    const std::size_t firstBreak = shown.find('\n');
    const std::size_t lastBreak = shown.rfind("\n\n");
    ASSERT_NE(firstBreak, std::string::npos);
    ASSERT_NE(lastBreak, std::string::npos);
    EXPECT_EQ(shown.substr(0, firstBreak), "Sample 2:");
    EXPECT_EQ(shown.substr(lastBreak), "\n\nNothing was joined.");
    const QString cut = QString::fromStdString(shown.substr(firstBreak + 1, lastBreak - firstBreak - 1));
    EXPECT_EQ(cut.toStdString(), shown.substr(firstBreak + 1, lastBreak - firstBreak - 1)) << "cut inside a character";
    EXPECT_TRUE(
        cut.startsWith(QString::fromStdString("/ドラム")) && cut.endsWith(QString::fromStdString("ム: cannot open")));
    EXPECT_EQ(cut.count(QString::fromStdString("…")), 1);
    EXPECT_LT(cut.toUtf8().size(), 250);
}

} // namespace
