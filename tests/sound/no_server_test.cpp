// Without a sound server (as on a machine with no sound device) playing
// fails quietly: nothing thrown, nothing shown, 0 returned.
#include "sound/PlaySound.h"

#include "testsupport/qt_bytes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(NoSoundServer, PlayingFailsQuietly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile tone(dir.filePath("tone.wav"));
    ASSERT_TRUE(tone.open(QIODevice::WriteOnly));
    tone.write(fixtures::toQt(fixtures::toneWave({.seconds = 0.1})));
    tone.close();

    EXPECT_EQ(sndPlaySoundA(QFile::encodeName(tone.fileName()).constData(), SND_ASYNC), 0);
    EXPECT_EQ(sndPlaySoundA(QFile::encodeName(dir.filePath("missing.wav")).constData(), SND_ASYNC), 0);
    EXPECT_EQ(sndPlaySoundA(nullptr, SND_NODEFAULT), 1);
}

} // namespace

int main(int argc, char** argv)
{
    // A server address where nothing listens; no server is started in its place.
    QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(nowhere.filePath("no-server")));
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
