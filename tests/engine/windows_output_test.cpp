// What the join does where Windows differs from Linux: the replace over an
// existing output (ReplaceFileA keeps its attributes), the read-only
// attribute, names outside ASCII in the UTF-8 code page, backslash paths, an
// output named differently from the input it is. Failures read as on Linux.
#include <windows.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "join_call.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

using namespace fixtures;

namespace {

const Bytes kOld = samples(300, 9), kFirst = samples(500, 1), kSecond = samples(202, 2);

DWORD attributesOf(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str());
}

class WindowsOutput : public testing::Test {
protected:
    void SetUp() override
    {
        writeFile(dir / "first.wav", canonicalWav(kFirst));
        writeFile(dir / "second.wav", canonicalWav(kSecond));
    }

    TempDir dir;
};

TEST_F(WindowsOutput, ProgramsRunInTheUtf8CodePage)
{
    EXPECT_EQ(::GetACP(), 65001u) << "the manifest must declare UTF-8, as strandle.exe's does";
}

TEST_F(WindowsOutput, ReplacedOutputLeavesNoTemporaryFile)
{
    const std::string out = dir / "out.wav";
    writeFile(out, canonicalWav(kOld));

    ASSERT_TRUE(strandle(out, {dir / "first.wav", dir / "second.wav"})) << strandleError();
    EXPECT_EQ(readFile(out), joinedFile(concat({kFirst, kSecond})));
    EXPECT_EQ(dir.entries(), (std::vector<std::string> {"first.wav", "out.wav", "second.wav"}));
}

// ReplaceFileA keeps the replaced file's attributes (and its ACL).
TEST_F(WindowsOutput, ReplacedOutputKeepsItsAttributes)
{
    if (::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version"))
        GTEST_SKIP() << "Wine's ReplaceFileA does not carry the attributes over, as Windows does";
    const std::string out = dir / "out.wav";
    writeFile(out, canonicalWav(kOld));
    ASSERT_TRUE(::SetFileAttributesA(out.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));

    ASSERT_TRUE(strandle(out, {dir / "first.wav"})) << strandleError();
    EXPECT_EQ(readFile(out), joinedFile(kFirst));
    EXPECT_TRUE(attributesOf(out) & FILE_ATTRIBUTE_HIDDEN) << "attributes now " << attributesOf(out);
}

TEST_F(WindowsOutput, ReadOnlyOutputIsRefusedAndStaysAsItWas)
{
    const std::string out = dir / "out.wav";
    writeFile(out, canonicalWav(kOld));
    ASSERT_TRUE(::SetFileAttributesA(out.c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_FALSE(strandle(out, {dir / "first.wav"}));
    EXPECT_EQ(strandleError(), out + ": cannot write: Permission denied"); // the words Linux gives
    EXPECT_EQ(readFile(out), canonicalWav(kOld));
    EXPECT_TRUE(attributesOf(out) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(dir.entries(), (std::vector<std::string> {"first.wav", "out.wav", "second.wav"}));
}

// Names are UTF-8 bytes in the program's code page: "サンプル" (sample), "出力" (output).
TEST_F(WindowsOutput, JapaneseNamesAreReadWrittenAndNamedInMessages)
{
    const std::string sample = "\xE3\x82\xB5\xE3\x83\xB3\xE3\x83\x97\xE3\x83\xAB.wav";
    const std::string output = "\xE5\x87\xBA\xE5\x8A\x9B.wav";
    // Built by hand: std::filesystem takes no UTF-8 from a std::string here.
    const std::string folder = dir.path().string() + "\\";
    writeFile(folder + sample, canonicalWav(kFirst));

    ASSERT_TRUE(strandle(folder + output, {folder + sample, dir / "second.wav"})) << strandleError();
    EXPECT_EQ(readFile(folder + output), joinedFile(concat({kFirst, kSecond})));
    EXPECT_NE(attributesOf(folder + output), INVALID_FILE_ATTRIBUTES) << "the name's bytes changed";
    const std::wstring wideOutput = L"\u51FA\u529B.wav"; // the same name, in the system's own UTF-16
    EXPECT_NE(::GetFileAttributesW((dir.path().wstring() + L"\\" + wideOutput).c_str()), INVALID_FILE_ATTRIBUTES);

    const std::string missing = folder + "\xE9\x9F\xB3" + sample; // "音サンプル.wav"
    EXPECT_FALSE(strandle(folder + output, {missing}));
    EXPECT_EQ(strandleError(), missing + ": cannot open: No such file or directory");
}

// Backslashes, forward slashes and a drive-relative folder all name the same
// files; the temporary file is made beside the output, not in the current folder.
TEST_F(WindowsOutput, BackslashAndRelativePathsNameTheirFolders)
{
    std::filesystem::create_directory(dir / "sub");
    const std::string folder = dir.path().string();
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const bool joined = strandle("sub\\out.wav", {folder + "\\first.wav", ".\\second.wav", folder + "/first.wav"});
    const std::string error = strandleError();
    std::filesystem::current_path(previous);

    ASSERT_TRUE(joined) << error;
    EXPECT_EQ(readFile(dir / "sub\\out.wav"), joinedFile(concat({kFirst, kSecond, kFirst})));
    EXPECT_EQ(TempDir::entriesOf(dir / "sub"), std::vector<std::string> {"out.wav"});
    EXPECT_EQ(dir.entries(), (std::vector<std::string> {"first.wav", "second.wav", "sub"}));
}

// Windows names are case-blind and take either separator: the output is an
// input under another spelling, whose samples come from before the join.
TEST_F(WindowsOutput, OutputSpelledOtherwiseThanTheInputItIsKeepsTheOldSamples)
{
    writeFile(dir / "out.wav", canonicalWav(kOld));
    const std::string asInput = dir.path().string() + "/OUT.WAV";

    ASSERT_TRUE(strandle(dir / "out.wav", {asInput, dir / "first.wav", asInput})) << strandleError();
    EXPECT_EQ(readFile(dir / "out.wav"), joinedFile(concat({kOld, kFirst, kOld})));
    EXPECT_EQ(dir.entries(), (std::vector<std::string> {"first.wav", "out.wav", "second.wav"}));
}

} // namespace
