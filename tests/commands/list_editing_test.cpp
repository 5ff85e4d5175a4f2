// Editing the sample list through the main window: Add, drops from the desktop,
// Del, Up, Down, Play one (button and double-click) and Save to.
#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "CommandTesting.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "sound/PlaySound.h"
#include "sound/SoundPlayerTesting.h"
#include "testsupport/FormWidgets.h"

Q_DECLARE_METATYPE(TBitBtn*)
using Answer = std::optional<QStringList>; // nullopt: the dialog is cancelled
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(std::vector<SoundCall>)

namespace {
// Where a drop lands: the list, the output name box, or bare window.
QWidget* DropTarget(const QString& where)
{
    if (where == "list")
        return ListView()->viewport();
    if (where == "output box")
        return WidgetOf(*Form1->OutWaveEdit);
    return WindowOf(*Form1);
}

QStringList Selected(const QStringList& names, const QList<int>& rows)
{
    QStringList selected;
    for (int row : rows)
        selected << names.value(row);
    return selected;
}
} // namespace

class ListEditingTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString In(const QString& name) const { return folder_.filePath(name); }

private slots:
    // Names go in as one block, in the dialog's order, in front of the current item
    // (at the top without one); the selection stays on the items it was on.
    void addInsertsAtCurrentItem_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("current");
        QTest::addColumn<Answer>("chosen");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("expectedCurrent");
        const QStringList xyz {"/s/x.wav", "/s/y.wav", "/s/z.wav"};
        QTest::newRow("empty list") << QStringList {} << -1 << Answer(QStringList {"/s/a.wav", "/s/b.wav", "/s/c.wav"})
                                    << QStringList {"/s/a.wav", "/s/b.wav", "/s/c.wav"} << 0;
        QTest::newRow("in front of the current item")
            << xyz << 1 << Answer(QStringList {"/s/a.wav", "/s/b.wav"})
            << QStringList {"/s/x.wav", "/s/a.wav", "/s/b.wav", "/s/y.wav", "/s/z.wav"} << 1;
        QTest::newRow("in front of the last item") << xyz << 2 << Answer(QStringList {"/s/a.wav"})
                                                   << QStringList {"/s/x.wav", "/s/y.wav", "/s/a.wav", "/s/z.wav"} << 2;
        QTest::newRow("no current item: at the top")
            << xyz << -1 << Answer(QStringList {"/s/a.wav"})
            << QStringList {"/s/a.wav", "/s/x.wav", "/s/y.wav", "/s/z.wav"} << -1;
        QTest::newRow("any ending, duplicates kept")
            << xyz << 0 << Answer(QStringList {"/s/notes.txt", "/s/x.wav"})
            << QStringList {"/s/notes.txt", "/s/x.wav", "/s/x.wav", "/s/y.wav", "/s/z.wav"} << 0;
        QTest::newRow("cancelled") << xyz << 1 << Answer() << xyz << 1;
    }
    void addInsertsAtCurrentItem()
    {
        QFETCH(QStringList, list);
        QFETCH(int, current);
        QFETCH(Answer, chosen);
        QFETCH(QStringList, expected);
        QFETCH(int, expectedCurrent);
        SetList(list);
        if (current >= 0)
            ClickRow(current);
        const QStringList selectedBefore = Selected(list, SelectedRows());

        FileDialogAnswers answers(chosen);
        Click(*Form1->AddBitBtn);

        QCOMPARE(answers.Asked().size(), std::size_t {1});
        QCOMPARE(answers.Asked()[0].Kind, FileDialogKind::Open);
        QVERIFY(answers.Asked()[0].Options.Contains(ofAllowMultiSelect));
        QCOMPARE(ListNames(), expected);
        QCOMPARE(Form1->ListBox1->ItemIndex(), expectedCurrent);
        QCOMPARE(Selected(expected, SelectedRows()), selectedBefore);
    }

    // The real dialog: two files chosen at once come in the dialog's order.
    void addThroughTheRealDialog()
    {
        QVERIFY(WriteFile(In("b.wav"), {}) && WriteFile(In("a.wav"), {}));
        SetList({});
        QVERIFY2(ChooseInRealFileDialog(*Form1->AddBitBtn, folder_.path(), "\"b.wav\" \"a.wav\""),
            "Add showed no file dialog");
        QCOMPARE(ListNames(), (QStringList {In("b.wav"), In("a.wav")}));
    }

    // Only names ending in ".wav" (any case) go in, whole, in the desktop's order,
    // wherever on the window they are dropped.
    void dropKeepsWavNames_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("expectedCurrent"); // unchanged, but an empty list's first item becomes current
        const QString longName = "/s/" + QString(5000, 'n') + ".wav";
        QTest::newRow("filter on the ending")
            << QStringList {} << -1 << "list" << QStringList {"/s/A.WAV", "/s/b.txt", "/s/c.Wav"}
            << QStringList {"/s/A.WAV", "/s/c.Wav"} << 0;
        QTest::newRow("near misses skipped")
            << QStringList {} << -1 << "window"
            << QStringList {"/s/d.wave", "/s/ewav", "/s/f.wav.txt", "/ab", "/s/g.wa", "/.wav", "/s/h.wAv"}
            << QStringList {"/.wav", "/s/h.wAv"} << 0;
        QTest::newRow("long and non-ASCII names whole")
            << QStringList {} << -1 << "output box" << QStringList {longName, QString::fromUtf8("/s/ドラム.wav")}
            << QStringList {longName, QString::fromUtf8("/s/ドラム.wav")} << 0;
        QTest::newRow("in front of the current item")
            << QStringList {"/s/x.wav", "/s/y.wav"} << 1 << "list" << QStringList {"/s/a.wav", "/s/b.txt", "/s/c.wav"}
            << QStringList {"/s/x.wav", "/s/a.wav", "/s/c.wav", "/s/y.wav"} << 1;
        QTest::newRow("no current item: at the top")
            << QStringList {"/s/x.wav"} << -1 << "window" << QStringList {"/s/a.wav"}
            << QStringList {"/s/a.wav", "/s/x.wav"} << -1;
        QTest::newRow("nothing accepted")
            << QStringList {"/s/x.wav"} << 0 << "list" << QStringList {"/s/a.mp3"} << QStringList {"/s/x.wav"} << 0;
    }
    void dropKeepsWavNames()
    {
        QFETCH(QStringList, list);
        QFETCH(int, current);
        QFETCH(QString, where);
        QFETCH(QStringList, dropped);
        QFETCH(QStringList, expected);
        QFETCH(int, expectedCurrent);
        SetList(list);
        if (current >= 0)
            ClickRow(current);
        const QList<int> selectedBefore = SelectedRows();

        DropFiles(DropTarget(where), dropped);

        QCOMPARE(ListNames(), expected);
        QCOMPARE(Form1->ListBox1->ItemIndex(), expectedCurrent);
        QCOMPARE(Selected(expected, SelectedRows()), Selected(list, selectedBefore));
    }

    // The test is on the name alone: a folder called "x.wav" goes in too.
    void dropTakesFolderNamedWav()
    {
        QVERIFY(QDir(folder_.path()).mkdir("takes.wav"));
        SetList({});
        DropFiles(WindowOf(*Form1), {In("takes.wav")});
        QCOMPARE(ListNames(), QStringList {In("takes.wav")});
    }

    // Del, Up and Down on the items selected with clicks and Ctrl+clicks.
    void editSelected_data()
    {
        QTest::addColumn<TBitBtn*>("button");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("expectedSelected");
        const QStringList abcd {"A", "B", "C", "D"};
        const QStringList abcde {"A", "B", "C", "D", "E"};
        TBitBtn* up = Form1->UpBitBtn;
        TBitBtn* down = Form1->DownBitBtn;
        TBitBtn* del = Form1->DelBitBtn;
        QTest::newRow("up: a run moves as a whole")
            << up << abcd << QList<int> {1, 2} << QStringList {"B", "C", "A", "D"} << QList<int> {0, 1};
        QTest::newRow("up: gaps stay") << up << abcde << QList<int> {1, 3} << QStringList {"B", "A", "D", "C", "E"}
                                       << QList<int> {0, 2};
        QTest::newRow("up: a run at the bottom")
            << up << abcde << QList<int> {3, 4} << QStringList {"A", "B", "D", "E", "C"} << QList<int> {2, 3};
        QTest::newRow("up: first selected, nothing moves")
            << up << abcd << QList<int> {2, 0} << abcd << QList<int> {0, 2};
        QTest::newRow("up: nothing selected") << up << abcd << QList<int> {} << abcd << QList<int> {};
        QTest::newRow("up: empty list") << up << QStringList {} << QList<int> {} << QStringList {} << QList<int> {};
        QTest::newRow("down: a run moves as a whole")
            << down << abcd << QList<int> {1, 2} << QStringList {"A", "D", "B", "C"} << QList<int> {2, 3};
        QTest::newRow("down: gaps stay") << down << abcde << QList<int> {0, 2} << QStringList {"B", "A", "D", "C", "E"}
                                         << QList<int> {1, 3};
        QTest::newRow("down: last selected, nothing moves")
            << down << abcd << QList<int> {1, 3} << abcd << QList<int> {1, 3};
        QTest::newRow("down: empty list") << down << QStringList {} << QList<int> {} << QStringList {} << QList<int> {};
        QTest::newRow("del: selected ones go")
            << del << abcd << QList<int> {1, 2} << QStringList {"A", "D"} << QList<int> {};
        QTest::newRow("del: scattered, duplicates")
            << del << QStringList {"A", "A", "B", "A"} << QList<int> {1, 3} << QStringList {"A", "B"} << QList<int> {};
        QTest::newRow("del: all") << del << abcd << QList<int> {0, 1, 2, 3} << QStringList {} << QList<int> {};
        QTest::newRow("del: nothing selected") << del << abcd << QList<int> {} << abcd << QList<int> {};
    }
    void editSelected()
    {
        QFETCH(TBitBtn*, button);
        QFETCH(QStringList, list);
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, expectedSelected);
        SetList(list);
        SelectRows(selected);
        QCOMPARE(SelectedRows().size(), selected.size());

        MessageBoxRecorder boxes;
        Click(*button);

        QCOMPARE(ListNames(), expected);
        QCOMPARE(SelectedRows(), expectedSelected);
        QCOMPARE(boxes.Shown().size(), std::size_t {0});
    }

    // Play one plays the focused item when exactly one item is selected; a
    // double-click plays the item clicked.
    void playOne_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("doubleClicked");
        QTest::addColumn<std::vector<SoundCall>>("expected");
        const QStringList abc {"/s/a.wav", "/s/b.wav", "/s/c.wav"};
        QTest::newRow("empty list") << QStringList {} << QList<int> {} << -1 << std::vector<SoundCall> {};
        QTest::newRow("nothing selected") << abc << QList<int> {} << -1 << std::vector<SoundCall> {};
        QTest::newRow("one selected") << abc << QList<int> {1} << -1
                                      << std::vector<SoundCall> {{"/s/b.wav", SND_ASYNC}};
        QTest::newRow("two selected") << abc << QList<int> {0, 2} << -1 << std::vector<SoundCall> {};
        // Ctrl+click on a selected item unselects it but takes the focus.
        QTest::newRow("focus on an unselected item")
            << abc << QList<int> {0, 2, 2} << -1 << std::vector<SoundCall> {{"/s/c.wav", SND_ASYNC}};
        QTest::newRow("double-click") << abc << QList<int> {0, 1} << 2
                                      << std::vector<SoundCall> {{"/s/c.wav", SND_ASYNC}};
    }
    void playOne()
    {
        QFETCH(QStringList, list);
        QFETCH(QList<int>, selected);
        QFETCH(int, doubleClicked);
        QFETCH(std::vector<SoundCall>, expected);
        SetList(list);
        SelectRows(selected);

        SoundCallRecorder sounds;
        if (doubleClicked >= 0) {
            DoubleClickRow(doubleClicked);
        } else {
            Click(*Form1->PlayBitBtn);
        }
        QCOMPARE(sounds.Calls(), expected);
    }

    // With no current item a selected one does not play: the sound stops instead.
    void playWithoutCurrentItemStops()
    {
        SetList({"/s/a.wav", "/s/b.wav"});
        Form1->ListBox1->SetSelected(1, true);
        Form1->ListBox1->SetItemIndex(-1);
        QCOMPARE(Form1->ListBox1->ItemIndex(), -1);
        SoundCallRecorder sounds;
        Click(*Form1->PlayBitBtn);
        QCOMPARE(sounds.Calls(), (std::vector<SoundCall> {{std::nullopt, SND_NODEFAULT}}));
    }

    // Save to names the output; cancelled, it changes nothing. The dialog proposes
    // its own last name, not the edit box's.
    void saveToSetsOutputName()
    {
        const std::string before = Form1->OutWaveEdit->Text();
        {
            FileDialogAnswers cancel(std::nullopt);
            Click(*Form1->OutWaveBitBtn);
            QCOMPARE(cancel.Asked().size(), std::size_t {1});
            QCOMPARE(cancel.Asked()[0].Kind, FileDialogKind::Save);
            QCOMPARE(cancel.Asked()[0].FileName, std::string("gattai.wav"));
        }
        QCOMPARE(Form1->OutWaveEdit->Text(), before);

        QVERIFY2(
            ChooseInRealFileDialog(*Form1->OutWaveBitBtn, folder_.path(), "joined"), "Save to showed no file dialog");
        QCOMPARE(FromLocal(Form1->OutWaveEdit->Text()), In("joined.wav"));
        auto* shown = qobject_cast<QLineEdit*>(WidgetOf(*Form1->OutWaveEdit));
        QVERIFY(shown);
        QCOMPARE(shown->text(), In("joined.wav"));

        FileDialogAnswers again(std::nullopt);
        Click(*Form1->OutWaveBitBtn);
        QCOMPARE(FromLocal(again.Asked().at(0).FileName), In("joined.wav"));
    }
};

int main(int argc, char** argv)
{
    return RunInsideProgram(argc, argv, [&] {
        ListEditingTest tests;
        return QTest::qExec(&tests, argc, argv);
    });
}

#include "list_editing_test.moc"
