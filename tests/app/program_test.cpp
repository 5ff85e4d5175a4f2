// The program as a user drives it: start-up state, the silence settings and About
// windows opened and closed through their buttons, the silence switch, committing the
// silence file, Enter, and the display of an exception that escapes a handler.
// The functions run in order on one run of the program; the first sees the start-up state.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <new>
#include <vector>

#include "AboutU.h"
#include "OptionU.h"
#include "ProgramDirectory.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "classlib/Application.h"
#include "classlib/Exceptions.h"
#include "testsupport/FileDialogResponder.h"
#include "testsupport/FormWidgets.h"
#include "testsupport/MessageBoxRecorder.h"

Q_DECLARE_METATYPE(TForm*)
Q_DECLARE_METATYPE(TBitBtn*)
Q_DECLARE_METATYPE(TControl*)
Q_DECLARE_METATYPE(std::function<void()>)

namespace {
bool ShownOnScreen(const TForm& form)
{
    QWidget* window = WindowOf(form);
    return window != nullptr && window->isVisible();
}

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}
} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    // A failed step leaves no window open for the next: back to the main window alone.
    void cleanup()
    {
        SetFileDialogResponderForTesting({});
        Application->SetMessageBoxResponderForTesting({});
        if (Form2->NoMuteCheckBox->Checked())
            Form2->NoMuteCheckBox->SetChecked(false);
        Form2->Hide();
        Form3->Hide();
        Form1->SetEnabled(true);
    }

    void startUpState()
    {
        const std::string programDirectory = ExecutableDirectory();
        QVERIFY(QDir::currentPath() + "/" != QString::fromStdString(programDirectory));

        QCOMPARE(QString::fromStdString(Application->Title()), QStringLiteral("Chainaroo"));
        QCOMPARE(Application->MainForm(), static_cast<TForm*>(Form1));
        QVERIFY(ShownOnScreen(*Form1));
        QVERIFY(!ShownOnScreen(*Form2) && !Form2->Visible());
        QVERIFY(!ShownOnScreen(*Form3) && !Form3->Visible());
        QVERIFY(Form1->Enabled());
        QVERIFY(WindowOf(*Form1)->acceptDrops());
        // The desktop matches the windows to the desktop entry the build writes.
        QVERIFY(
            QFileInfo::exists(QStringLiteral(DESKTOP_ENTRY_DIR "/") + QGuiApplication::desktopFileName() + ".desktop"));

        QCOMPARE(Form1->MuteFileName(), programDirectory + "mute.wav");
        QCOMPARE(Form2->MuteWaveEdit->Text(), programDirectory + "mute.wav");
        QCOMPARE(Form2->OpenDialog1->FileName(), std::string("mute.wav"));
        QCOMPARE(Form2->OpenDialog1->InitialDir(), programDirectory);
        QVERIFY(!Form2->NoMuteCheckBox->Checked());
        QVERIFY(Form2->MuteWaveEdit->Enabled() && Form2->MuteOpenBitBtn->Enabled());

        QCOMPARE(Form1->OutWaveEdit->Text(), std::string("linked.wav"));
        QCOMPARE(Form1->SaveDialog1->FileName(), std::string("gattai.wav"));
    }

    // The real (non-native) dialog: it opens in the program's directory proposing
    // "mute.wav", and the file chosen in it lands in the edit box.
    void setOpensSilenceDialogBesideProgram()
    {
        QTemporaryDir folder;
        const QString chosen = folder.filePath("quiet.wav");
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        Click(*Form1->SetOptBitBtn);
        QString openedIn, proposed;
        bool dialogShown = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            dialogShown = true;
            openedIn = dialog->directory().absolutePath();
            proposed = dialog->selectedFiles().value(0);
            dialog->selectFile(chosen);
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        Click(*Form2->MuteOpenBitBtn);
        QCoreApplication::processEvents();
        QVERIFY2(dialogShown, "\"Set...\" showed no file dialog");
        QCOMPARE(openedIn + "/", QString::fromStdString(ExecutableDirectory()));
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("mute.wav"));
        QCOMPARE(QString::fromStdString(Form2->MuteWaveEdit->Text()), chosen);
        Click(*Form2->OkBitBtn);
        QCOMPARE(QString::fromStdString(Form1->MuteFileName()), chosen);
    }

    void secondaryWindowOpensAndCloses_data()
    {
        QTest::addColumn<TBitBtn*>("opener");
        QTest::addColumn<TForm*>("window");
        QTest::addColumn<TBitBtn*>("ok");
        QTest::addColumn<TBitBtn*>("otherOpener");
        QTest::addColumn<TForm*>("otherWindow");
        QTest::newRow("silence settings") << Form1->SetOptBitBtn << static_cast<TForm*>(Form2) << Form2->OkBitBtn
                                          << Form1->BitBtn1 << static_cast<TForm*>(Form3);
        QTest::newRow("About") << Form1->BitBtn1 << static_cast<TForm*>(Form3) << Form3->BitBtn1 << Form1->SetOptBitBtn
                               << static_cast<TForm*>(Form2);
    }
    void secondaryWindowOpensAndCloses()
    {
        QFETCH(TBitBtn*, opener);
        QFETCH(TForm*, window);
        QFETCH(TBitBtn*, ok);
        QFETCH(TBitBtn*, otherOpener);
        QFETCH(TForm*, otherWindow);
        for (int opening = 1; opening <= 2; ++opening) {
            Click(*opener);
            QVERIFY(window->Visible() && ShownOnScreen(*window));
            QVERIFY(!Form1->Enabled());
            QVERIFY(!WindowOf(*Form1)->isEnabled());

            // The main window takes no input: its other button opens nothing.
            QTest::mouseClick(WidgetOf(*otherOpener), Qt::LeftButton);
            QVERIFY(!ShownOnScreen(*otherWindow));

            // No close box: a close request from the desktop is ignored.
            WindowOf(*window)->close();
            QVERIFY(window->Visible() && ShownOnScreen(*window));
            QVERIFY(!Form1->Enabled());

            // The disabled main window ignores its close request too: the program
            // neither ends nor leaves the secondary window without its owner.
            WindowOf(*Form1)->close();
            QVERIFY(Form1->Visible() && ShownOnScreen(*Form1));
            QVERIFY(!Application->Terminated());

            Click(*ok);
            QVERIFY(!window->Visible() && !ShownOnScreen(*window));
            QVERIFY(Form1->Enabled());
            QVERIFY(WindowOf(*Form1)->isEnabled());
        }
    }

    void switchEnablesPathControls()
    {
        Click(*Form1->SetOptBitBtn);
        auto* box = qobject_cast<QCheckBox*>(WidgetOf(*Form2->NoMuteCheckBox));
        QVERIFY2(box, qPrintable(DescribeLookup(*Form2->NoMuteCheckBox)));
        for (bool silenceOff : {true, false, true, false}) {
            QTest::mouseClick(box, Qt::LeftButton);
            QCOMPARE(Form2->NoMuteCheckBox->Checked(), silenceOff);
            QCOMPARE(box->isChecked(), silenceOff);
            for (TControl* control :
                {static_cast<TControl*>(Form2->MuteWaveEdit), static_cast<TControl*>(Form2->MuteOpenBitBtn)}) {
                QCOMPARE(control->Enabled(), !silenceOff);
                QCOMPARE(WidgetOf(*control)->isEnabled(), !silenceOff);
            }
        }
        Click(*Form2->OkBitBtn);
    }

    void okCommitsPathOnlyWithSilenceOn_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("choose"); // through "Set...", else typed
        QTest::addColumn<bool>("silenceOff");
        QTest::newRow("typed, silence on") << "/srv/samples/typed.wav" << false << false;
        QTest::newRow("typed Japanese name, silence on")
            << QString::fromUtf8("/srv/サンプル/無音.wav") << false << false;
        QTest::newRow("typed empty, silence on") << "" << false << false;
        QTest::newRow("typed, silence off") << "/srv/samples/ignored.wav" << false << true;
        QTest::newRow("chosen, silence on") << "/srv/samples/chosen.wav" << true << false;
        QTest::newRow("chosen, silence off") << "/srv/samples/not-taken.wav" << true << true;
    }
    void okCommitsPathOnlyWithSilenceOn()
    {
        QFETCH(QString, path);
        QFETCH(bool, choose);
        QFETCH(bool, silenceOff);
        const std::string before = Form1->MuteFileName();
        QVERIFY(before != Utf8(path));

        Click(*Form1->SetOptBitBtn);
        if (choose) {
            const FileDialogResponder responder(FileDialogResult(std::vector<std::string> {Utf8(path)}));
            Click(*Form2->MuteOpenBitBtn);
            QVERIFY(!responder.Asked().empty());
            QCOMPARE(responder.Asked().back().Kind, FileDialogKind::Open);
            QCOMPARE(responder.Asked().back().Filter, std::string("*.wav|*.wav"));
        } else {
            Type(*Form2->MuteWaveEdit, path);
        }
        QCOMPARE(QString::fromStdString(Form2->MuteWaveEdit->Text()), path);
        if (silenceOff)
            Click(*Form2->NoMuteCheckBox);
        Click(*Form2->OkBitBtn);

        QVERIFY(!Form2->Visible());
        QVERIFY(Form1->Enabled());
        QCOMPARE(Form1->MuteFileName(), silenceOff ? before : Utf8(path));
        // Reopened, the window shows what was left in it, committed or not.
        Click(*Form1->SetOptBitBtn);
        QCOMPARE(QString::fromStdString(Form2->MuteWaveEdit->Text()), path);
        QCOMPARE(Form2->NoMuteCheckBox->Checked(), silenceOff);
        if (silenceOff)
            Click(*Form2->NoMuteCheckBox);
        Click(*Form2->OkBitBtn);
    }

    void cancelledChoiceKeepsPath()
    {
        Click(*Form1->SetOptBitBtn);
        Type(*Form2->MuteWaveEdit, "/srv/samples/kept.wav");
        {
            const FileDialogResponder cancel(FileDialogResult(std::nullopt));
            Click(*Form2->MuteOpenBitBtn);
        }
        QCOMPARE(Form2->MuteWaveEdit->Text(), std::string("/srv/samples/kept.wav"));
        Click(*Form2->OkBitBtn);
        QCOMPARE(Form1->MuteFileName(), std::string("/srv/samples/kept.wav"));
    }

    void keyClosesWindow_data()
    {
        QTest::addColumn<TBitBtn*>("opener");
        QTest::addColumn<TForm*>("window");
        QTest::addColumn<TControl*>("focused");
        QTest::addColumn<int>("key");
        QTest::newRow("Enter in the silence path")
            << Form1->SetOptBitBtn << static_cast<TForm*>(Form2) << static_cast<TControl*>(Form2->MuteWaveEdit)
            << int(Qt::Key_Return);
        QTest::newRow("Enter in About") << Form1->BitBtn1 << static_cast<TForm*>(Form3)
                                        << static_cast<TControl*>(Form3->BitBtn1) << int(Qt::Key_Return);
        QTest::newRow("Space on About's OK") << Form1->BitBtn1 << static_cast<TForm*>(Form3)
                                             << static_cast<TControl*>(Form3->BitBtn1) << int(Qt::Key_Space);
    }
    void keyClosesWindow()
    {
        QFETCH(TBitBtn*, opener);
        QFETCH(TForm*, window);
        QFETCH(TControl*, focused);
        QFETCH(int, key);
        Click(*opener);
        if (window == Form2)
            Type(*Form2->MuteWaveEdit, "/srv/samples/entered.wav");
        QWidget* widget = WidgetOf(*focused);
        QApplication::setActiveWindow(WindowOf(*window));
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key(key));
        QVERIFY(!window->Visible() && !ShownOnScreen(*window));
        QVERIFY(Form1->Enabled());
        if (window == Form2)
            QCOMPARE(Form1->MuteFileName(), std::string("/srv/samples/entered.wav"));
    }

    // The program's directory ends at the path's last separator, whichever of
    // the platform's separators it is.
    void directoryEndsAtLastSeparator_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("separators");
        QTest::addColumn<QString>("directory");
        QTest::newRow("slashes") << "/opt/chainaroo/bin/STRANDLEW"
                                 << "/"
                                 << "/opt/chainaroo/bin/";
        QTest::newRow("backslashes") << "C:\\Tools\\Chainaroo\\STRANDLEW.exe"
                                     << "\\/"
                                     << "C:\\Tools\\Chainaroo\\";
        QTest::newRow("mixed, the last counts") << "C:/Tools\\bin/x.exe"
                                                << "\\/"
                                                << "C:/Tools\\bin/";
        QTest::newRow("backslash in a name here") << "/opt/a\\b/STRANDLEW"
                                                  << "/"
                                                  << "/opt/a\\b/";
        QTest::newRow("no separator") << "STRANDLEW"
                                      << "\\/"
                                      << "";
        QTest::newRow("drive, then a name") << "C:STRANDLEW.exe"
                                            << "\\/:"
                                            << "C:";
        QTest::newRow("drive, then a relative folder") << "C:Tools\\STRANDLEW.exe"
                                                       << "\\/:"
                                                       << "C:Tools\\";
    }
    void directoryEndsAtLastSeparator()
    {
        QFETCH(QString, path);
        QFETCH(QString, separators);
        QFETCH(QString, directory);
        QCOMPARE(QString::fromStdString(DirectoryOf(Utf8(path), Utf8(separators))), directory);
    }

    // The program's own path cut short by its buffer names some other directory:
    // it is not used.
    void cutOwnPathIsNotUsed()
    {
        const std::string whole = ExecutableDirectory();
        QCOMPARE(ProgramDirectory(4096), whole);
        for (const std::int32_t size : {1, 5, static_cast<std::int32_t>(whole.size()) + 1})
            QCOMPARE(ProgramDirectory(size), std::string());
    }

    void escapedExceptionIsShownAndLoopGoesOn_data()
    {
        QTest::addColumn<std::function<void()>>("fail");
        QTest::addColumn<QString>("message"); // null: nothing shown
        QTest::newRow("class library exception")
            << std::function<void()>([] { throw Exception("Cannot open drums.wav"); }) << "Cannot open drums.wav";
        QTest::newRow("list index error")
            << std::function<void()>([] { throw EListError(-1); }) << "List index out of bounds (-1)";
        QTest::newRow("out of memory") << std::function<void()>([] { throw std::bad_alloc(); }) << "std::bad_alloc";
        QTest::newRow("silent abort") << std::function<void()>([] { Abort(); }) << QString();
    }
    void escapedExceptionIsShownAndLoopGoesOn()
    {
        QFETCH(std::function<void()>, fail);
        QFETCH(QString, message);
        std::vector<MessageBoxRequest> shown;
        {
            const MessageBoxRecorder boxes;
            const TNotifyEvent go = Form1->GoBitBtn->OnClick;
            Form1->GoBitBtn->OnClick = [&](TObject*) { fail(); };
            Click(*Form1->GoBitBtn);
            Form1->GoBitBtn->OnClick = go;
            shown = boxes.Shown();
        }

        if (message.isNull()) {
            QVERIFY(shown.empty());
        } else {
            QCOMPARE(shown.size(), std::size_t {1});
            QCOMPARE(QString::fromStdString(shown[0].Caption), QStringLiteral("Chainaroo"));
            QCOMPARE(shown[0].Flags & MB_ICONMASK, MB_ICONERROR);
            QCOMPARE(QString::fromStdString(shown[0].Text), message);
        }
        // The loop goes on: events are still delivered and the windows still answer.
        bool delivered = false;
        QTimer::singleShot(0, this, [&] { delivered = true; });
        QCoreApplication::processEvents();
        QVERIFY(delivered);
        QVERIFY(!Application->Terminated());
        Click(*Form1->BitBtn1);
        QVERIFY(Form3->Visible());
        Click(*Form3->BitBtn1);
        QVERIFY(Form1->Enabled() && ShownOnScreen(*Form1));
    }
};

int main(int argc, char** argv)
{
    return RunInsideProgram(argc, argv, [&] {
        ProgramTest tests;
        return QTest::qExec(&tests, argc, argv);
    });
}

#include "program_test.moc"
