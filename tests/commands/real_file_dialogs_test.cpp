// The commands with Qt's own file dialogs, answered through their real widgets:
// Add takes two files chosen at once in the dialog's order, Save to appends the
// default extension to a typed name, Open List opens a typed name. (The commands
// through the dialog seam, backend-neutral: list_editing_test, list_files_test.)
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "CommandTesting.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "testsupport/file_bytes.h"

namespace {
std::string Local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Clicks `opener` and answers the real file dialog it opens: in `folder`, the
// name box set to `name` (several names quoted, as the dialog takes them), then
// OK. False when no file dialog came up.
bool ChooseInRealFileDialog(const TControl& opener, const QString& folder, const QString& name)
{
    bool seen = false;
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* nameBox = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (nameBox == nullptr)
            return;
        seen = true;
        dialog->setDirectory(folder);
        // What the dialog proposes is selected in its file view; a name put in over
        // it would be added to that selection.
        for (auto* view : dialog->findChildren<QAbstractItemView*>())
            view->clearSelection();
        // Pasted rather than typed: the name box's completer would add to typed keys.
        nameBox->setText(name);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    driver::Click(opener);
    return seen;
}
} // namespace

class RealFileDialogsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    std::string In(const QString& name) const { return Local(folder_.filePath(name)); }

private slots:
    void addTakesTwoFilesInDialogOrder()
    {
        fixtures::writeFile(In("b.wav"), {});
        fixtures::writeFile(In("a.wav"), {});
        SetList({});
        QVERIFY2(ChooseInRealFileDialog(*Form1->AddBitBtn, folder_.path(), "\"b.wav\" \"a.wav\""),
            "Add showed no file dialog");
        QVERIFY(driver::ListItems(*Form1->ListBox1) == (Names {In("b.wav"), In("a.wav")}));
    }

    void saveToAppendsExtension()
    {
        QVERIFY2(
            ChooseInRealFileDialog(*Form1->OutWaveBitBtn, folder_.path(), "joined"), "Save to showed no file dialog");
        QCOMPARE(Form1->OutWaveEdit->Text(), In("joined.wav"));
        QCOMPARE(driver::ShownText(*Form1->OutWaveEdit), In("joined.wav"));
        QCOMPARE(ProposedName(*Form1->OutWaveBitBtn), In("joined.wav"));
    }

    void openListTakesTypedName()
    {
        const std::string path = In("typed.txt");
        fixtures::writeText(path, "/one.wav\r\n/two.wav\r\n");
        SetList({});
        QVERIFY2(ChooseInRealFileDialog(*Form1->ListOpenBitBtn, folder_.path(), "typed.txt"),
            "Open List showed no file dialog");
        QVERIFY(driver::ListItems(*Form1->ListBox1) == (Names {"/one.wav", "/two.wav"}));
        QCOMPARE(ProposedName(*Form1->ListSaveBitBtn), path);
    }
};

int main(int argc, char** argv)
{
    return RunInsideProgram(argc, argv, [&] {
        RealFileDialogsTest tests;
        return QTest::qExec(&tests, argc, argv);
    });
}

#include "real_file_dialogs_test.moc"
