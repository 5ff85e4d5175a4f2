// Without a sound server (as on a machine with no sound device) playing fails
// quietly: nothing thrown, nothing printed, 0 returned, and the beep handed in
// rings in place of the default sound unless the call says SND_NODEFAULT.
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "sound/NoServerBeep.h"
#include "sound/PlaySound.h"
#include "testsupport/qt_bytes.h"

namespace {

int rings = 0;

// Sends everything written to standard error while it lives to a file, and
// gives it back.
class CapturedStandardError {
public:
    CapturedStandardError() : saved_(::dup(STDERR_FILENO)), file_(std::tmpfile())
    {
        std::fflush(stderr);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~CapturedStandardError()
    {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        std::fclose(file_);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    std::string Text()
    {
        std::fflush(stderr);
        std::string text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;)
            text += char(c);
        return text;
    }

private:
    int saved_;
    std::FILE* file_;
};

TEST(NoSoundServer, PlayingFailsQuietlyAndRingsTheBeep)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile tone(dir.filePath("tone.wav"));
    ASSERT_TRUE(tone.open(QIODevice::WriteOnly));
    tone.write(fixtures::toQt(fixtures::toneWave({.seconds = 0.1})));
    tone.close();
    const QByteArray toneName = QFile::encodeName(tone.fileName());
    const QByteArray missingName = QFile::encodeName(dir.filePath("missing.wav"));

    const struct {
        const char* what;
        const char* name;
        UINT flags;
        BOOL played;
        int rang;
    } cases[] = {
        {"a file", toneName.constData(), SND_ASYNC, 0, 1},
        {"a missing file", missingName.constData(), SND_ASYNC, 0, 1},
        {"a file, no default", toneName.constData(), SND_ASYNC | SND_NODEFAULT, 0, 0},
        {"a missing file, no default", missingName.constData(), SND_ASYNC | SND_NODEFAULT, 0, 0},
        {"no name (stop)", nullptr, SND_NODEFAULT, 1, 0},
    };
    SetNoServerBeep([] { ++rings; });
    CapturedStandardError printed;
    for (const auto& c : cases) {
        rings = 0;
        EXPECT_EQ(sndPlaySoundA(c.name, c.flags), c.played) << c.what;
        EXPECT_EQ(rings, c.rang) << c.what;
    }
    SetNoServerBeep(nullptr);
    EXPECT_EQ(printed.Text(), "");
}

} // namespace

int main(int argc, char** argv)
{
    // A server address where nothing listens; no server is started in its place.
    QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(nowhere.filePath("no-server")));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
