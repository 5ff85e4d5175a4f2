// The join behind "&Go!", end to end on real WAV files: the output byte for byte
// with and without silence, the busy state while the engine runs, and what the
// user is told afterwards.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include "CommandTesting.h"
#include "OptionU.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "commands/JoinFunctionTesting.h"
#include "sound/PlaySound.h"
#include "sound/SoundPlayerTesting.h"
#include "splicor/strandle.h"
#include "system/MessageBoxFlags.h"
#include "testsupport/FormWidgets.h"
#include "testsupport/qt_bytes.h"

namespace {
// A canonical WAV file, mono 44100 Hz 16-bit: the header every joined file gets.
QByteArray Wav(const QByteArray& samples)
{
    return fixtures::toQt(fixtures::canonicalWav(fixtures::fromQt(samples)));
}

// Distinct sample bytes for the n-th file, odd lengths included.
QByteArray Samples(int n)
{
    return QByteArray(10 + 7 * n, static_cast<char>('a' + n));
}

// What the window shows while the engine runs, or when a message box is up.
struct WindowState {
    QString caption;
    bool buttonEnabled = false;
    bool listEnabled = false;
    bool operator==(const WindowState&) const = default;
};
WindowState ShownState()
{
    auto* button = qobject_cast<QAbstractButton*>(WidgetOf(*Form1->GoBitBtn));
    QWidget* list = WidgetOf(*Form1->ListBox1);
    if (button == nullptr || list == nullptr)
        return {"<no widgets>"};
    return {button->text(), button->isEnabled(), list->isEnabled()};
}
const WindowState kIdle {"&Go!", true, true};
const WindowState kBusy {"Makin'", false, false};

// What the screen shows of `widget`: its window's pixels as painted so far.
QImage OnScreen(QWidget& widget)
{
    QWidget* window = widget.window();
    const QPoint at = widget.mapTo(window, QPoint(0, 0));
    const QPixmap shown
        = window->screen()->grabWindow(window->winId(), at.x(), at.y(), widget.width(), widget.height());
    return shown.toImage().convertToFormat(QImage::Format_RGB32);
}
// True when the screen shows the button and the list as they stand now (grab
// renders a widget afresh, whatever the screen shows).
bool PaintedAsTheyStand()
{
    QWidget* button = WidgetOf(*Form1->GoBitBtn);
    QWidget* list = WidgetOf(*Form1->ListBox1);
    if (button == nullptr || list == nullptr)
        return false;
    const auto painted = [](QWidget& widget) {
        return OnScreen(widget) == widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    return painted(*button) && painted(*list);
}

// One engine call as the command made it.
struct JoinCall {
    QString output;
    QStringList inputs;
    std::vector<std::string> inputBytes;
    WindowState state;
    bool painted = false;
    bool separateBuffers = true;
};

// Watches the engine calls and passes each on to the real engine (or answers it).
class JoinWatch {
public:
    explicit JoinWatch(std::function<bool()> instead = {})
    {
        SetJoinFunctionForTesting([this, instead](const char* output, const char** inputs, std::int32_t count) {
            JoinCall call {FromLocal(output), {}, {}, ShownState(), PaintedAsTheyStand()};
            for (std::int32_t i = 0; i < count; ++i) {
                call.inputs << FromLocal(inputs[i]);
                call.inputBytes.emplace_back(inputs[i]);
                // Each path has a buffer of its own, shared with no other entry.
                for (std::int32_t j = 0; j < i; ++j) {
                    const char* end = inputs[j] + std::strlen(inputs[j]);
                    call.separateBuffers &= inputs[i] > end || inputs[i] + std::strlen(inputs[i]) < inputs[j];
                }
            }
            calls_.push_back(call);
            return instead ? instead() : Strandle(output, inputs, count);
        });
    }
    ~JoinWatch() { SetJoinFunctionForTesting({}); }
    JoinWatch(const JoinWatch&) = delete;
    JoinWatch& operator=(const JoinWatch&) = delete;
    const std::vector<JoinCall>& Calls() const { return calls_; }

private:
    std::vector<JoinCall> calls_;
};

// Commits a silence file through the silence settings window, as a user does.
void ChooseSilence(const QString& path, bool silenceOn)
{
    Click(*Form1->SetOptBitBtn);
    auto* noSilence = qobject_cast<QCheckBox*>(WidgetOf(*Form2->NoMuteCheckBox));
    QVERIFY(noSilence);
    if (noSilence->isChecked())
        QTest::mouseClick(noSilence, Qt::LeftButton);
    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(*Form2->MuteWaveEdit));
    QVERIFY(edit);
    edit->setText(path); // pasted: the path may be thousands of characters long
    Click(*Form2->OkBitBtn);
    QCOMPARE(FromLocal(Form1->MuteFileName()), path);
    if (!silenceOn) {
        Click(*Form1->SetOptBitBtn);
        QTest::mouseClick(noSilence, Qt::LeftButton);
        Click(*Form2->OkBitBtn);
    }
}
} // namespace

Q_DECLARE_METATYPE(WindowState)

class JoinCommandTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString In(const QString& name) const { return folder_.filePath(name); }
    QString silence_;

    // n sample files s0.wav ... in the list, the output name typed in.
    QStringList ListSamples(int n, const QString& output)
    {
        QStringList paths;
        for (int i = 0; i < n; ++i) {
            paths << In(QStringLiteral("s%1.wav").arg(i));
            if (!WriteFile(paths.back(), Wav(Samples(i))))
                return {};
        }
        SetList(paths);
        Type(*Form1->OutWaveEdit, output);
        return paths;
    }

private slots:
    void initTestCase()
    {
        // What the window paints reaches the screen only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(*Form1)));
        silence_ = In("quiet.wav");
        QVERIFY(WriteFile(silence_, Wav(QByteArray(6, '\0'))));
    }

    void joinsListedSamples_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("silenceOn");
        QTest::newRow("two, silence on") << 2 << true;
        QTest::newRow("four, silence on") << 4 << true;
        QTest::newRow("two, silence off") << 2 << false;
        QTest::newRow("three, silence off") << 3 << false;
    }
    void joinsListedSamples()
    {
        QFETCH(int, count);
        QFETCH(bool, silenceOn);
        ChooseSilence(silence_, silenceOn);
        const QString output = In("joined.wav");
        QFile::remove(output);
        const QStringList samples = ListSamples(count, output);
        QVERIFY(!samples.isEmpty());
        ClickRow(count - 1);

        QStringList expectedInputs;
        QByteArray expectedSamples;
        for (int i = 0; i < count; ++i) {
            expectedInputs << samples[i];
            expectedSamples += Samples(i);
            if (silenceOn && i + 1 < count) {
                expectedInputs << silence_;
                expectedSamples += QByteArray(6, '\0');
            }
        }

        JoinWatch engine;
        std::vector<WindowState> statesAtMessage;
        MessageBoxRecorder boxes([&] { statesAtMessage.push_back(ShownState()); });
        Click(*Form1->GoBitBtn);

        QCOMPARE(engine.Calls().size(), std::size_t {1});
        const JoinCall& call = engine.Calls()[0];
        QCOMPARE(call.output, output);
        QCOMPARE(call.inputs, expectedInputs);
        QVERIFY(call.separateBuffers);
        QCOMPARE(call.state, kBusy);
        QVERIFY2(call.painted, "the busy state was not on the screen while the engine ran");
        QCOMPARE(ReadFile(output), Wav(expectedSamples));

        QCOMPARE(boxes.Shown().size(), std::size_t {1});
        QCOMPARE(boxes.Shown()[0].Text, std::string("Success!!!!"));
        QCOMPARE(boxes.Shown()[0].Caption, std::string("Chainaroo"));
        QCOMPARE(boxes.Shown()[0].Flags, MB_OK);
        QCOMPARE(statesAtMessage[0], kIdle);
        QCOMPARE(ListNames(), samples);
        QCOMPARE(SelectedRows(), QList<int> {count - 1});
    }

    void fewerThanTwoSamplesDoNothing_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
    }
    void fewerThanTwoSamplesDoNothing()
    {
        QFETCH(int, count);
        const QString output = In("nothing.wav");
        ListSamples(count, output);
        JoinWatch engine;
        MessageBoxRecorder boxes;
        Click(*Form1->GoBitBtn);
        QCOMPARE(engine.Calls().size(), std::size_t {0});
        QCOMPARE(boxes.Shown().size(), std::size_t {0});
        QVERIFY(!QFile::exists(output));
        QCOMPARE(ShownState(), kIdle);
    }

    // A failed join says why, naming the file, after the idle state is back.
    void failureIsReported_data()
    {
        QTest::addColumn<bool>("silenceOn");
        QTest::newRow("missing sample") << false;
        QTest::newRow("missing silence file") << true;
    }
    void failureIsReported()
    {
        QFETCH(bool, silenceOn);
        const QString missingSilence = In("gone.wav");
        ChooseSilence(silenceOn ? missingSilence : silence_, silenceOn);
        const QString output = In("failed.wav");
        const QStringList samples = ListSamples(2, output);
        if (!silenceOn)
            QVERIFY(QFile::remove(samples[1]));
        std::vector<WindowState> statesAtMessage;
        MessageBoxRecorder boxes([&] { statesAtMessage.push_back(ShownState()); });
        Click(*Form1->GoBitBtn);

        QCOMPARE(boxes.Shown().size(), std::size_t {1});
        const QString named = silenceOn ? missingSilence : samples[1];
        QVERIFY2(FromLocal(boxes.Shown()[0].Text).contains(named), boxes.Shown()[0].Text.c_str());
        QCOMPARE(boxes.Shown()[0].Caption, std::string("Chainaroo"));
        QCOMPARE(boxes.Shown()[0].Flags & MB_ICONMASK, MB_ICONERROR);
        QCOMPARE(statesAtMessage[0], kIdle);
        QVERIFY(!QFile::exists(output));
    }

    // Every path must fit a 4095-character buffer: a longer one refuses the join
    // before anything changes; the silence path counts only with silence on.
    void overlongPathRefusesJoin_data()
    {
        QTest::addColumn<int>("sampleLength"); // in bytes
        QTest::addColumn<int>("silenceLength");
        QTest::addColumn<QString>("filler"); // what the paths are made of
        QTest::addColumn<bool>("silenceOn");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("sample of 4095 fits") << 4095 << 20 << "p" << true << "";
        QTest::newRow("sample of 4096") << 4096 << 20 << "p" << true << "Sample 2";
        QTest::newRow("silence path of 4095 fits") << 30 << 4095 << "p" << true << "";
        QTest::newRow("silence path of 5000") << 30 << 5000 << "p" << true << "Silence file";
        QTest::newRow("silence path of 5000, silence off") << 30 << 5000 << "p" << false << "";
        QTest::newRow("three-byte characters") << 29 << 6005 << QString::fromUtf8("ド") << true << "Silence file";
    }
    void overlongPathRefusesJoin()
    {
        QFETCH(int, sampleLength);
        QFETCH(int, silenceLength);
        QFETCH(QString, filler);
        QFETCH(bool, silenceOn);
        QFETCH(QString, refusal);
        const auto pathOf
            = [&filler](int length) { return "/" + filler.repeated((length - 5) / filler.toUtf8().size()) + ".wav"; };
        ChooseSilence(pathOf(silenceLength), silenceOn);
        SetList({"/a.wav", pathOf(sampleLength)});

        JoinWatch engine([] { return true; });
        MessageBoxRecorder boxes;
        Click(*Form1->GoBitBtn);

        QCOMPARE(ShownState(), kIdle);
        if (refusal.isEmpty()) {
            QCOMPARE(engine.Calls().size(), std::size_t {1});
            QCOMPARE(engine.Calls()[0].inputs[silenceOn ? 2 : 1], pathOf(sampleLength));
            QCOMPARE(boxes.Shown().at(0).Text, std::string("Success!!!!"));
            return;
        }
        QCOMPARE(engine.Calls().size(), std::size_t {0});
        QCOMPARE(boxes.Shown().size(), std::size_t {1});
        const QString text = FromLocal(boxes.Shown()[0].Text);
        QVERIFY2(text.startsWith(refusal) && text.contains("too long"), qPrintable(text));
        // The path is shortened for the box, between characters.
        QCOMPARE(Local(text), boxes.Shown()[0].Text);
        QCOMPARE(boxes.Shown()[0].Flags & MB_ICONMASK, MB_ICONERROR);
    }

    // Names that are not valid text keep their bytes from the desktop's drop to
    // the list, the engine (which reads the files) and the player.
    void namesKeepTheirBytes()
    {
        ChooseSilence(silence_, true);
        const std::string folder = Local(folder_.path()) + "/";
        const std::vector<std::string> names {folder + "caf\xE9.wav", folder + "\xFF\xFE take.wav"};
        QVERIFY(WriteFile(names[0], Wav(Samples(0))) && WriteFile(names[1], Wav(Samples(1))));
        SetList({});
        DropFiles(WindowOf(*Form1), names);
        const TStrings& items = *Form1->ListBox1->Items();
        QCOMPARE(items.Count(), 2);
        QCOMPARE(items.Strings(0), names[0]);
        QCOMPARE(items.Strings(1), names[1]);

        ClickRow(1);
        {
            SoundCallRecorder sounds;
            Click(*Form1->PlayBitBtn);
            QCOMPARE(sounds.Calls(), (std::vector<SoundCall> {{names[1], SND_ASYNC}}));
        }

        const QString output = In("bytes.wav");
        Type(*Form1->OutWaveEdit, output);
        JoinWatch engine;
        MessageBoxRecorder boxes;
        Click(*Form1->GoBitBtn);
        QCOMPARE(engine.Calls().size(), std::size_t {1});
        QCOMPARE(engine.Calls()[0].inputBytes, (std::vector<std::string> {names[0], Local(silence_), names[1]}));
        QCOMPARE(ReadFile(output), Wav(Samples(0) + QByteArray(6, '\0') + Samples(1)));
        QCOMPARE(boxes.Shown().at(0).Text, std::string("Success!!!!"));
    }

    // An exception in the join is shown, and the window is idle again.
    void exceptionEndsBusyState()
    {
        ChooseSilence(silence_, true);
        ListSamples(3, In("thrown.wav"));
        JoinWatch engine([]() -> bool { throw std::bad_alloc(); });
        std::vector<WindowState> statesAtMessage;
        MessageBoxRecorder boxes([&] { statesAtMessage.push_back(ShownState()); });
        Click(*Form1->GoBitBtn);
        QCOMPARE(engine.Calls().size(), std::size_t {1});
        QCOMPARE(engine.Calls()[0].state, kBusy);
        QCOMPARE(boxes.Shown().size(), std::size_t {1});
        QCOMPARE(boxes.Shown()[0].Flags & MB_ICONMASK, MB_ICONERROR);
        QCOMPARE(statesAtMessage[0], kIdle);
    }
};

int main(int argc, char** argv)
{
    return RunInsideProgram(argc, argv, [&] {
        JoinCommandTest tests;
        return QTest::qExec(&tests, argc, argv);
    });
}

#include "join_command_test.moc"
