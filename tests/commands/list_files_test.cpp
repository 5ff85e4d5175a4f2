// Open List and Save List through the main window: the file as written, the
// paths read back in file order and placed at the current item, and the
// messages for files that cannot be read or written.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "CommandTesting.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "system/MessageBoxFlags.h"

namespace {
QByteArray WavLine(int length)
{
    return QByteArray(length - 3, 'p') + "wav";
}

// Root writes any file whatever its mode; the checks that users meet need the
// effective user to be somebody else for a while.
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser()
    {
        if (::geteuid() != 0)
            return;
        const passwd* nobody = ::getpwnam("nobody");
        dropped_ = ::setegid(nobody ? nobody->pw_gid : 65534) == 0 && ::seteuid(nobody ? nobody->pw_uid : 65534) == 0;
    }
    ~AsUnprivilegedUser()
    {
        if (!dropped_)
            return;
        [[maybe_unused]] const int user = ::seteuid(0);
        [[maybe_unused]] const int group = ::setegid(0);
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

private:
    bool dropped_ = false;
};
} // namespace

class ListFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString In(const QString& name) const { return folder_.filePath(name); }

    void Save(const QString& path)
    {
        FileDialogAnswers answer(QStringList {path});
        Click(*Form1->ListSaveBitBtn);
    }
    void Open(const QString& path)
    {
        FileDialogAnswers answer(QStringList {path});
        Click(*Form1->ListOpenBitBtn);
    }
    // The name the save dialog proposes now.
    QString ProposedSaveName()
    {
        FileDialogAnswers cancel(std::nullopt);
        Click(*Form1->ListSaveBitBtn);
        return cancel.Asked().empty() ? "<no dialog>" : FromLocal(cancel.Asked()[0].FileName);
    }

private slots:
    // Every item is saved, each line ending CR LF, over a longer old file; opening
    // the file gives back the WAV paths in their order.
    void saveThenOpenKeepsOrder()
    {
        QCOMPARE(ProposedSaveName(), QString());
        const QString path = In("round.txt");
        QVERIFY(WriteFile(path, QByteArray(10000, 'x')));
        const QStringList items {
            "/s/b.wav", "/s/a.WAV", "/s/notes.txt", QString::fromUtf8("/s/ドラム.wav"), "/s/b.wav"};
        SetList(items, 0);

        MessageBoxRecorder boxes;
        Save(path);
        QByteArray expected = "; Chainaroo for Win Generated\r\n";
        for (const QString& item : items)
            expected += QFile::encodeName(item) + "\r\n";
        QCOMPARE(ReadFile(path), expected);
        QCOMPARE(ProposedSaveName(), path);

        SetList({});
        Open(path);
        QCOMPARE(ListNames(), (QStringList {items[0], items[1], items[3], items[4]}));
        QCOMPARE(boxes.Shown().size(), std::size_t {0});
    }

    void saveEmptyListWritesHeaderOnly()
    {
        SetList({});
        const QString path = In("empty.txt");
        Save(path);
        QCOMPARE(ReadFile(path), QByteArray("; Chainaroo for Win Generated\r\n"));
        SetList({"/s/x.wav"}, 0);
        Open(path);
        QCOMPARE(ListNames(), QStringList {"/s/x.wav"});
    }

    // The accepted lines go in as one block in file order, in front of the current
    // item or at the end of the list without one.
    void openPlacesPathsInFileOrder_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("expectedCurrent"); // unchanged, but an empty list's first item becomes current
        const QByteArray abc = "; Chainaroo for Win Generated\r\n/a.wav\r\n/b.wav\r\n/c.wav\r\n";
        const QStringList vwxyz {"/v.wav", "/w.wav", "/x.wav", "/y.wav", "/z.wav"};
        QTest::newRow("into an empty list")
            << abc << QStringList {} << -1 << QStringList {"/a.wav", "/b.wav", "/c.wav"} << 0;
        QTest::newRow("in front of the current item")
            << abc << vwxyz << 1
            << QStringList {"/v.wav", "/a.wav", "/b.wav", "/c.wav", "/w.wav", "/x.wav", "/y.wav", "/z.wav"} << 1;
        QTest::newRow("no current item: at the end")
            << abc << QStringList {"/v.wav", "/w.wav"} << -1
            << QStringList {"/v.wav", "/w.wav", "/a.wav", "/b.wav", "/c.wav"} << -1;
        QTest::newRow("LF line ends, no header, last line open")
            << QByteArray("/a.wav\n/b.wav\n/c.wav") << QStringList {} << -1
            << QStringList {"/a.wav", "/b.wav", "/c.wav"} << 0;
        QTest::newRow("carriage returns anywhere")
            << QByteArray("/a\r.wav\r\r\n/b.wav\r") << QStringList {} << -1 << QStringList {"/a.wav", "/b.wav"} << 0;
        QTest::newRow("Ctrl-Z ends the file") << QByteArray("/a.wav\r\n/b.wav\x1a\r\n/c.wav\r\n") << QStringList {}
                                              << -1 << QStringList {"/a.wav", "/b.wav"} << 0;
        QTest::newRow("comments, short and other lines")
            << QByteArray("; /c.wav\r\n\r\nwa\r\nwav\r\n ;x.WAV\r\n/y.wav \r\n/z.wave\r\nWaV\r\n") << QStringList {}
            << -1 << QStringList {"wav", " ;x.WAV", "WaV"} << 0;
        QTest::newRow("line of 4095 kept, longer skipped")
            << QByteArray(WavLine(4095) + "\r\n" + WavLine(4096) + "\r\n/next.wav\r\n") << QStringList {} << -1
            << QStringList {QString::fromLatin1(WavLine(4095)), "/next.wav"} << 0;
        QTest::newRow("header only") << QByteArray("; Chainaroo for Win Generated\r\n") << QStringList {"/x.wav"} << 0
                                     << QStringList {"/x.wav"} << 0;
    }
    void openPlacesPathsInFileOrder()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, list);
        QFETCH(int, current);
        QFETCH(QStringList, expected);
        QFETCH(int, expectedCurrent);
        const QString path = In("list.txt");
        QVERIFY(WriteFile(path, content));
        SetList(list);
        if (current >= 0)
            ClickRow(current);

        MessageBoxRecorder boxes;
        Open(path);

        QCOMPARE(ListNames(), expected);
        QCOMPARE(Form1->ListBox1->ItemIndex(), expectedCurrent);
        QCOMPARE(boxes.Shown().size(), std::size_t {0});
    }

    // The real dialog: a typed name opens that file.
    void openThroughTheRealDialog()
    {
        const QString path = In("typed.txt");
        QVERIFY(WriteFile(path, "/one.wav\r\n/two.wav\r\n"));
        SetList({});
        QVERIFY2(ChooseInRealFileDialog(*Form1->ListOpenBitBtn, folder_.path(), "typed.txt"),
            "Open List showed no file dialog");
        QCOMPARE(ListNames(), (QStringList {"/one.wav", "/two.wav"}));
        QCOMPARE(ProposedSaveName(), path);
    }

    // A file that cannot be read or written is named in an error box with the
    // reason; the list and any old file stay as they were, and the save dialog
    // still proposes the name chosen.
    void failureIsReported_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message"); // the whole text, or empty for "path: reason"
        QTest::newRow("open: missing file") << false << "missing.txt"
                                            << "%1: cannot open: No such file or directory";
        QTest::newRow("open: a folder") << false << "folder"
                                        << "%1: cannot read a folder: a list file must be a regular file";
        // Either would keep the window waiting for good.
        QTest::newRow("open: a named pipe") << false << "pipe"
                                            << "%1: cannot read a pipe: a list file must be a regular file";
        QTest::newRow("open: a device") << false << "/dev/zero"
                                        << "%1: cannot read a character device: a list file must be a regular file";
        QTest::newRow("save: missing folder") << true << "nowhere/list.txt"
                                              << "";
        QTest::newRow("save: a folder") << true << "folder"
                                        << "";
        QTest::newRow("save: full disk") << true << "/dev/full"
                                         << "/dev/full: cannot write: No space left on device";
    }
    void failureIsReported()
    {
        QFETCH(bool, saving);
        QFETCH(QString, path);
        QFETCH(QString, message);
        QDir(folder_.path()).mkdir("folder");
        ::mkfifo(Local(In("pipe")).c_str(), 0600);
        if (QDir::isRelativePath(path))
            path = In(path);
        SetList({"/x.wav"}, 0);

        MessageBoxRecorder boxes;
        // A command that waits on the pipe would never return: the alarm ends the test.
        ::alarm(30);
        saving ? Save(path) : Open(path);
        ::alarm(0);

        QCOMPARE(boxes.Shown().size(), std::size_t {1});
        const QString text = FromLocal(boxes.Shown()[0].Text);
        if (message.isEmpty()) {
            QVERIFY2(text.startsWith(path + ": ") && text.size() > path.size() + 2, qPrintable(text));
        } else {
            QCOMPARE(text, QString(message).replace("%1", path));
        }
        QCOMPARE(boxes.Shown()[0].Caption, std::string("Chainaroo"));
        QCOMPARE(boxes.Shown()[0].Flags & MB_ICONMASK, MB_ICONERROR);
        QCOMPARE(ListNames(), QStringList {"/x.wav"});
        QCOMPARE(ProposedSaveName(), path);
    }

    void saveOverReadOnlyFileIsRefused()
    {
        QVERIFY(QFile::setPermissions(folder_.path(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        const QString path = In("kept.txt");
        QVERIFY(WriteFile(path, "/old.wav\r\n"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
        SetList({"/new.wav"}, 0);

        MessageBoxRecorder boxes;
        {
            AsUnprivilegedUser nobody;
            Save(path);
        }
        QCOMPARE(boxes.Shown().size(), std::size_t {1});
        const QString text = FromLocal(boxes.Shown()[0].Text);
        QVERIFY2(text.startsWith(path + ": "), qPrintable(text));
        QCOMPARE(ReadFile(path), QByteArray("/old.wav\r\n"));
    }
};

int main(int argc, char** argv)
{
    return RunInsideProgram(argc, argv, [&] {
        ListFilesTest tests;
        return QTest::qExec(&tests, argc, argv);
    });
}

#include "list_files_test.moc"
