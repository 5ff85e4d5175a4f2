// What only Qt shows of the running program: the main window takes drops as Qt
// windows do, the desktop finds the program's desktop entry, and "Set..." opens
// Qt's own file dialog. (The program as a user drives it, backend-neutral: program_test.)
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "AppDriver.h"
#include "OptionU.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "testsupport/FormWidgets.h"

class ProgramQtTest : public QObject {
    Q_OBJECT

private slots:
    void startUpState()
    {
        QVERIFY(WindowOf(*Form1)->acceptDrops());
        // The desktop matches the windows to the desktop entry the build writes.
        QVERIFY(
            QFileInfo::exists(QStringLiteral(DESKTOP_ENTRY_DIR "/") + QGuiApplication::desktopFileName() + ".desktop"));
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

        driver::Click(*Form1->SetOptBitBtn);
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
        driver::Click(*Form2->MuteOpenBitBtn);
        QCoreApplication::processEvents();
        QVERIFY2(dialogShown, "\"Set...\" showed no file dialog");
        QCOMPARE(openedIn + "/", QString::fromStdString(ExecutableDirectory()));
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("mute.wav"));
        QCOMPARE(QString::fromStdString(Form2->MuteWaveEdit->Text()), chosen);
        driver::Click(*Form2->OkBitBtn);
        QCOMPARE(QString::fromStdString(Form1->MuteFileName()), chosen);
    }
};

int main(int argc, char** argv)
{
    return RunInsideProgram(argc, argv, [&] {
        ProgramQtTest tests;
        return QTest::qExec(&tests, argc, argv);
    });
}

#include "program_qt_test.moc"
