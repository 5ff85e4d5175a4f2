// The default silence file the build writes beside the program.
#include <QFile>

#include <gtest/gtest.h>

#include "testsupport/qt_bytes.h"

namespace {

using namespace fixtures;

TEST(SilenceFile, IsAQuarterSecondOfSilenceInTheJoinedFilesFormat)
{
    QFile file(QStringLiteral(MUTE_WAV_PATH));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << MUTE_WAV_PATH << ": " << file.errorString().toStdString();
    const QByteArray bytes = file.readAll();

    const QByteArray expected = toQt(joinedFile(Bytes(22050, 0)));
    // At 88200 bytes a second (44100 Hz, mono, 16 bits) 22050 bytes last a quarter second. A wrong
    // size ends the test here, since first(44) needs that many bytes.
    ASSERT_EQ(bytes.size(), 44 + 22050);
    EXPECT_EQ(bytes.first(44).toHex(' '), expected.first(44).toHex(' '));
    EXPECT_TRUE(bytes == expected) << "samples are not all zero";
}

} // namespace
