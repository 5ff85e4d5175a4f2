// Open List and Save List through the main window: the file as written, the
// paths read back in file order and placed at the current item, and the
// messages for files that cannot be read or written.
#include <filesystem>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "CommandTesting.h"
#include "StrandleU.h"
#include "system/MessageBoxFlags.h"
#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

using namespace driver;

namespace {
const std::string kHeader = "; Chainaroo for Win Generated\r\n";

std::string WavLine(std::size_t length)
{
    return std::string(length - 3, 'p') + "wav";
}

class ListFiles : public testing::Test {
protected:
    fixtures::TempDir folder_;

    static void Save(const std::string& path)
    {
        const FileDialogAnswers answer(Names {path});
        Click(*Form1->ListSaveBitBtn);
    }
    static void Open(const std::string& path)
    {
        const FileDialogAnswers answer(Names {path});
        Click(*Form1->ListOpenBitBtn);
    }
};
} // namespace

// Every item is saved, each line ending CR LF, over a longer old file; opening
// the file gives back the WAV paths in their order.
TEST_F(ListFiles, SaveThenOpenKeepsOrder)
{
    EXPECT_EQ(ProposedName(*Form1->ListSaveBitBtn), "");
    const std::string path = folder_ / "round.txt";
    fixtures::writeText(path, std::string(10000, 'x'));
    const Names items {"/s/b.wav", "/s/a.WAV", "/s/notes.txt", "/s/ドラム.wav", "/s/b.wav"};
    SetList(items, 0);

    const MessageBoxes boxes;
    Save(path);
    std::string expected = kHeader;
    for (const std::string& item : items)
        expected += item + "\r\n";
    EXPECT_EQ(fixtures::readText(path), expected);
    EXPECT_EQ(ProposedName(*Form1->ListSaveBitBtn), path);

    SetList({});
    Open(path);
    EXPECT_EQ(ListNames(), (Names {items[0], items[1], items[3], items[4]}));
    EXPECT_EQ(boxes.Shown().size(), 0u);
}

TEST_F(ListFiles, SaveEmptyListWritesHeaderOnly)
{
    SetList({});
    const std::string path = folder_ / "empty.txt";
    Save(path);
    EXPECT_EQ(fixtures::readText(path), kHeader);
    SetList({"/s/x.wav"}, 0);
    Open(path);
    EXPECT_EQ(ListNames(), Names {"/s/x.wav"});
}

// The accepted lines go in as one block in file order, in front of the current
// item or at the end of the list without one.
TEST_F(ListFiles, OpenPlacesPathsInFileOrder)
{
    const std::string abc = kHeader + "/a.wav\r\n/b.wav\r\n/c.wav\r\n";
    const Names vwxyz {"/v.wav", "/w.wav", "/x.wav", "/y.wav", "/z.wav"};
    const struct {
        const char* name;
        std::string content;
        Names list;
        int current;
        Names expected;
        int expectedCurrent; // unchanged, but an empty list's first item becomes current
    } rows[] {
        {"into an empty list", abc, {}, -1, {"/a.wav", "/b.wav", "/c.wav"}, 0},
        {"in front of the current item", abc, vwxyz, 1,
            {"/v.wav", "/a.wav", "/b.wav", "/c.wav", "/w.wav", "/x.wav", "/y.wav", "/z.wav"}, 1},
        {"no current item: at the end", abc, {"/v.wav", "/w.wav"}, -1,
            {"/v.wav", "/w.wav", "/a.wav", "/b.wav", "/c.wav"}, -1},
        {"LF line ends, no header, last line open", "/a.wav\n/b.wav\n/c.wav", {}, -1, {"/a.wav", "/b.wav", "/c.wav"},
            0},
        {"carriage returns anywhere", "/a\r.wav\r\r\n/b.wav\r", {}, -1, {"/a.wav", "/b.wav"}, 0},
        {"Ctrl-Z ends the file", "/a.wav\r\n/b.wav\x1a\r\n/c.wav\r\n", {}, -1, {"/a.wav", "/b.wav"}, 0},
        {"comments, short and other lines", "; /c.wav\r\n\r\nwa\r\nwav\r\n ;x.WAV\r\n/y.wav \r\n/z.wave\r\nWaV\r\n", {},
            -1, {"wav", " ;x.WAV", "WaV"}, 0},
        {"line of 4095 kept, longer skipped", WavLine(4095) + "\r\n" + WavLine(4096) + "\r\n/next.wav\r\n", {}, -1,
            {WavLine(4095), "/next.wav"}, 0},
        {"header only", kHeader, {"/x.wav"}, 0, {"/x.wav"}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = folder_ / "list.txt";
        fixtures::writeText(path, row.content);
        SetListClicked(row.list, row.current);

        const MessageBoxes boxes;
        Open(path);

        EXPECT_EQ(ListNames(), row.expected);
        EXPECT_EQ(Form1->ListBox1->ItemIndex(), row.expectedCurrent);
        EXPECT_EQ(boxes.Shown().size(), 0u);
    }
}

// A file that cannot be read or written is named in an error box with the
// reason; the list and any old file stay as they were, and the save dialog
// still proposes the name chosen.
TEST_F(ListFiles, FailureIsReported)
{
    const struct {
        const char* name;
        bool saving;
        std::string path;
        std::string message; // the whole text, "%1" the path
    } rows[] {
        {"open: missing file", false, "missing.txt", "%1: cannot open: No such file or directory"},
        {"open: a folder", false, "folder", "%1: cannot read a folder: a list file must be a regular file"},
#ifndef _WIN32
        // Either would keep the window waiting for good.
        {"open: a named pipe", false, "pipe", "%1: cannot read a pipe: a list file must be a regular file"},
        {"open: a device", false, "/dev/zero",
            "%1: cannot read a character device: a list file must be a regular file"},
        {"save: full disk", true, "/dev/full", "/dev/full: cannot write: No space left on device"},
#endif
        {"save: missing folder", true, "nowhere/list.txt", "%1: cannot create: No such file or directory"},
        {"save: a folder", true, "folder", "%1: cannot write: Is a directory"},
    };
    std::filesystem::create_directory(folder_ / "folder");
#ifndef _WIN32
    ::mkfifo((folder_ / "pipe").c_str(), 0600);
#endif
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = std::filesystem::path(row.path).is_relative() ? folder_ / row.path : row.path;
        SetList({"/x.wav"}, 0);

        const MessageBoxes boxes;
#ifndef _WIN32
        // A command that waits on the pipe would never return: the alarm ends the test.
        ::alarm(30);
#endif
        row.saving ? Save(path) : Open(path);
#ifndef _WIN32
        ::alarm(0);
#endif

        ASSERT_EQ(boxes.Shown().size(), 1u);
        std::string expected = row.message;
        if (const auto at = expected.find("%1"); at != std::string::npos)
            expected.replace(at, 2, path);
        EXPECT_EQ(boxes.Shown()[0].Text, expected);
        EXPECT_EQ(boxes.Shown()[0].Caption, "Chainaroo");
        EXPECT_EQ(boxes.Shown()[0].Flags & MB_ICONMASK, MB_ICONERROR);
        EXPECT_EQ(ListNames(), Names {"/x.wav"});
        EXPECT_EQ(ProposedName(*Form1->ListSaveBitBtn), path);
    }
}

// A name as long as a path may be is shown by its two ends in the failure
// box, so that the reason after it is seen.
TEST_F(ListFiles, LongNameInFailureShownByItsEnds)
{
    std::string path = folder_.path().string();
    while (path.size() + 16 < 4095)
        path += "/folder-" + std::to_string(100000 + path.size());
    path += "/list.txt";
    SetList({"/x.wav"}, 0);

    const MessageBoxes boxes;
    Open(path);

    ASSERT_EQ(boxes.Shown().size(), 1u);
    const std::string& text = boxes.Shown()[0].Text;
    EXPECT_TRUE(text.starts_with(path.substr(0, 40))) << text;
    EXPECT_NE(text.find(path.substr(path.size() - 40) + ": cannot open: "), std::string::npos) << text;
    EXPECT_NE(text.find("…"), std::string::npos) << text;
    EXPECT_LT(text.size(), 300u) << text;
}

namespace {
#ifndef _WIN32
// Root writes any file whatever its mode; the checks that users meet need the
// effective user to be somebody else for a while.
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser()
    {
        if (::geteuid() != 0)
            return;
        dropped_ = ::setegid(fixtures::kUnprivilegedUser) == 0 && ::seteuid(fixtures::kUnprivilegedUser) == 0;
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
#else
// On Windows the read-only attribute holds for every user.
struct AsUnprivilegedUser { };
#endif
} // namespace

// (On Windows, removing the write permission sets the file's read-only attribute.)
TEST_F(ListFiles, SaveOverReadOnlyFileIsRefused)
{
    namespace fs = std::filesystem;
    fs::permissions(folder_.path(),
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
            | fs::perms::others_exec);
    const std::string path = folder_ / "kept.txt";
    fixtures::writeText(path, "/old.wav\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    SetList({"/new.wav"}, 0);

    const MessageBoxes boxes;
    {
        [[maybe_unused]] const AsUnprivilegedUser nobody;
        Save(path);
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, path + ": cannot write: Permission denied");
    EXPECT_EQ(fixtures::readText(path), "/old.wav\r\n");
}
