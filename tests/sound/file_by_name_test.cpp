// The player opens a file by the bytes of its name: names that are not valid
// text in the locale's encoding are opened all the same. What cannot be read
// as a file is refused with the system's reason, as the join refuses it.
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "WaveFile.h"
#include "support/file_error.h"
#include "testsupport/file_bytes.h"
#include "testsupport/qt_bytes.h"
#include "testsupport/temp_dir.h"
#include "whole_sound.h"

namespace {

using namespace fixtures;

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
    const TempDir dir;
    const std::string path = dir / GetParam().FileName;
    const Bytes data = samples(64);
    writeFile(path, canonicalWav(data));

    const soundtest::WholeSound sound = soundtest::ReadWhole(*sound::OpenWaveFile(path.c_str()));
    EXPECT_EQ(fromQt(sound.Samples), data);
    EXPECT_EQ(sound.Format.SampleRate, 44100);
}

INSTANTIATE_TEST_SUITE_P(Names, FileByName,
    testing::Values(NameCase {"Text", "tone.wav"}, NameCase {"Latin_1_byte", "caf\xE9.wav"},
        NameCase {"Bytes_that_are_no_text", "\xFF\xFE\x80.wav"}),
    [](const auto& info) { return info.param.Name; });

TEST(FileByNameFailure, GivesTheFileAndTheSystemsReason)
{
    const TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {dir / "caf\xE9.wav", dir / "caf\xE9.wav: cannot open: No such file or directory"},
        {dir.path().string(), dir.path().string() + ": cannot read: Is a directory"},
        // Refused at once: the player never waits for a writer.
        {dir / "pipe.wav", dir / "pipe.wav: cannot read: not a regular file"},
    };
    for (const auto& c : cases) {
        try {
            sound::OpenWaveFile(c.path.c_str());
            ADD_FAILURE() << c.path << " was read";
        } catch (const support::FileError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

} // namespace

// The file is read as it plays: cut short meanwhile, the sound ends where the
// file now ends, on a whole frame.
TEST(FileByNameWhilePlaying, CutShortEndsTheSoundThere)
{
    const TempDir dir;
    const std::string path = dir / "stereo.wav";
    const Bytes data = samples(4000);
    writeFile(path, canonicalWav(data, {.channels = 2}));
    const std::unique_ptr<sound::PcmSound> sound = sound::OpenWaveFile(path.c_str());
    std::array<char, 400> piece;
    ASSERT_EQ(sound->Read(piece), piece.size());

    constexpr std::size_t kHeaderBytes = 44;
    std::filesystem::resize_file(path, kHeaderBytes + 1003);
    const soundtest::WholeSound rest = soundtest::ReadWhole(*sound);
    EXPECT_EQ(fromQt(rest.Samples), Bytes(data.begin() + 400, data.begin() + 1000));
}
