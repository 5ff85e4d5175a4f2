// The program's secondary windows and message boxes belong to its main window as the
// desktop sees them: Set Mute, About and a message box have the main window as their
// transient parent (on X11 read back from the server as WM_TRANSIENT_FOR), the
// windows keep their designed client sizes, and a secondary window minimised from
// its title bar comes back, so the disabled main window never waits for a window out
// of sight. CMakeLists.txt runs it on Qt's offscreen platform, on an X server of its
// own (xcb) and on a Wayland compositor of its own (weston).
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "AboutU.h"
#include "AppDriver.h"
#include "OptionU.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "classlib/Application.h"
#include "testsupport/FormWidgets.h"

Q_DECLARE_METATYPE(TForm*)
Q_DECLARE_METATYPE(TBitBtn*)

namespace {

QWindow* NativeWindowOf(const TForm& form)
{
    QWidget* widget = WindowOf(form);
    return widget != nullptr ? widget->windowHandle() : nullptr;
}

// The X window a window is transient for, as the X server holds it; 0 for none.
WId TransientForOnServer(const QWindow& window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()), "WM_TRANSIENT_FOR"});
    if (!xprop.waitForFinished())
        return 0;
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x200008"
    const QString answer = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    return answer.section(QLatin1Char('#'), 1).trimmed().toULongLong(nullptr, 16);
}

} // namespace

class OwnedWindowsQtTest : public QObject {
    Q_OBJECT

private slots:
    void secondaryWindowsBelongToTheMainWindow_data()
    {
        QTest::addColumn<TBitBtn*>("opener");
        QTest::addColumn<TForm*>("window");
        QTest::addColumn<TBitBtn*>("ok");
        QTest::newRow("Set Mute") << Form1->SetOptBitBtn << static_cast<TForm*>(Form2) << Form2->OkBitBtn;
        QTest::newRow("About") << Form1->BitBtn1 << static_cast<TForm*>(Form3) << Form3->BitBtn1;
    }
    void secondaryWindowsBelongToTheMainWindow()
    {
        QFETCH(TBitBtn*, opener);
        QFETCH(TForm*, window);
        QFETCH(TBitBtn*, ok);
        for (int opening = 1; opening <= 2; ++opening) {
            driver::Click(*opener);
            QVERIFY(driver::FormShown(*window));
            QWindow* shown = NativeWindowOf(*window);
            QVERIFY(shown != nullptr);
            QCOMPARE(shown->transientParent(), NativeWindowOf(*Form1));
            QVERIFY(shown->type() == Qt::Dialog || shown->type() == Qt::Tool);
            if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                QVERIFY(driver::ProcessEventsUntil([&] { return TransientForOnServer(*shown) != 0; }));
                QCOMPARE(TransientForOnServer(*shown), NativeWindowOf(*Form1)->winId());
            }
            QCOMPARE(driver::ClientSize(*window), (driver::Size {window->ClientWidth(), window->ClientHeight()}));
            driver::Click(*ok);
            QVERIFY(!driver::FormShown(*window));
        }
    }

    void mainWindowHasItsDesignedSize()
    {
        QCOMPARE(driver::ClientSize(*Form1), (driver::Size {Form1->ClientWidth(), Form1->ClientHeight()}));
        QCOMPARE(NativeWindowOf(*Form1)->transientParent(), nullptr);
    }

    void messageBoxBelongsToTheMainWindow()
    {
        QWindow* parent = nullptr;
        bool boxShown = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            boxShown = true;
            parent = box->windowHandle()->transientParent();
            box->accept();
        });
        Application->MessageBox("Joined.", "Chainaroo", MB_OK | MB_ICONINFORMATION);
        QVERIFY2(boxShown, "no message box was shown");
        QCOMPARE(parent, NativeWindowOf(*Form1));
    }

    // Minimised by the desktop or by the minimise box of Wayland's client-side title
    // bar (which offers one whatever the window's flags say): shown again at once.
    void minimisedSecondaryWindowComesBack_data() { secondaryWindowsBelongToTheMainWindow_data(); }
    void minimisedSecondaryWindowComesBack()
    {
        QFETCH(TBitBtn*, opener);
        QFETCH(TForm*, window);
        QFETCH(TBitBtn*, ok);
        driver::Click(*opener);
        QVERIFY(!driver::FormEnabled(*Form1));
        WindowOf(*window)->setWindowState(Qt::WindowMinimized);
        QVERIFY(driver::ProcessEventsUntil([&] {
            QWidget* shown = WindowOf(*window);
            return shown != nullptr && shown->isVisible() && !shown->isMinimized();
        }));
        QCOMPARE(NativeWindowOf(*window)->transientParent(), NativeWindowOf(*Form1));
        driver::Click(*ok);
        QVERIFY(driver::FormEnabled(*Form1));
    }

    // A maximise box the design does not have changes nothing either.
    void maximisedSecondaryWindowKeepsItsSize()
    {
        driver::Click(*Form1->BitBtn1);
        WindowOf(*Form3)->setWindowState(Qt::WindowMaximized);
        QVERIFY(driver::ProcessEventsUntil([&] { return !WindowOf(*Form3)->isMaximized(); }));
        QCOMPARE(driver::ClientSize(*Form3), (driver::Size {Form3->ClientWidth(), Form3->ClientHeight()}));
        driver::Click(*Form3->BitBtn1);
    }
};

int main(int argc, char** argv)
{
    return RunInsideProgram(argc, argv, [&] {
        OwnedWindowsQtTest tests;
        return QTest::qExec(&tests, argc, argv);
    });
}

#include "owned_windows_qt_test.moc"
