// The player opens a file by the bytes of its name: names that are not valid
// text in the locale's encoding are opened all the same.
#include "FileByName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

struct NameCase {
    std::string Name;
    std::string FileName; // bytes
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.Name;
}

class FileByName : public testing::TestWithParam<NameCase> { };

TEST_P(FileByName, ReadsTheFileNamedByItsBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = QFile::encodeName(dir.path()).toStdString() + "/" + GetParam().FileName;
    const QByteArray content("RIFF\x04\0\0\0WAVE", 12);
    std::ofstream(path, std::ios::binary).write(content.constData(), content.size());

    QString failure;
    const std::optional<QByteArray> read = sound::ReadFileByName(path.c_str(), failure);
    ASSERT_TRUE(read) << failure.toStdString();
    EXPECT_EQ(*read, content);
}

INSTANTIATE_TEST_SUITE_P(Names, FileByName,
    testing::Values(NameCase {"Text", "tone.wav"}, NameCase {"Latin_1_byte", "caf\xE9.wav"},
        NameCase {"Bytes_that_are_no_text", "\xFF\xFE\x80.wav"}),
    [](const auto& info) { return info.param.Name; });

TEST(FileByNameFailure, GivesTheSystemsReason)
{
    QString failure;
    EXPECT_FALSE(sound::ReadFileByName("/nonexistent/caf\xE9.wav", failure));
    EXPECT_EQ(failure, QStringLiteral("cannot open: No such file or directory"));
}

} // namespace
