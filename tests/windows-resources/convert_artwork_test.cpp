// The converter as the build runs it, on files.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsImages.h"
#include "small_pictures.h"
#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

namespace {

// Runs the tool with `args`; its exit status, and what it wrote to stderr in
// `errors` (kept as dir/errors; its stdout goes to a folder of its own, so that
// dir holds only what the tool and the test made there).
int ConvertArtwork(const std::vector<std::string>& args, const fixtures::TempDir& dir, std::string& errors)
{
    std::vector<std::string> words {CONVERT_ARTWORK};
    words.insert(words.end(), args.begin(), args.end());
    const fixtures::TempDir output;
    const int status = fixtures::runProgram(words, output / "output", dir / "errors");
    errors = fixtures::readText(dir / "errors");
    return status;
}

} // namespace

TEST(ConvertArtwork, WritesTheBmpAndTheIconOfItsPictures)
{
    const fixtures::TempDir dir;
    fixtures::writeText(dir / "small.xpm", fixtures::kSmallXpm);
    std::string errors;
    ASSERT_EQ(ConvertArtwork({"bmp", dir / "small.xpm", dir / "small.bmp"}, dir, errors), 0) << errors;
    ASSERT_EQ(ConvertArtwork({"ico", dir / "small.ico", dir / "small.xpm", dir / "small.xpm"}, dir, errors), 0)
        << errors;

    const artwork::Image small = artwork::ReadXpm(fixtures::kSmallXpm, "small.xpm");
    EXPECT_EQ(fixtures::readFile(dir / "small.bmp"), artwork::EncodeBmp(small));
    const std::array twice {small, small};
    EXPECT_EQ(fixtures::readFile(dir / "small.ico"), artwork::EncodeIco(twice));
}

TEST(ConvertArtwork, FailsNamingTheFileAndWritesNothing)
{
    const fixtures::TempDir dir;
    fixtures::writeText(dir / "broken.xpm", "\"1 1 1 1\", \". c None\"");
    std::string errors;
    EXPECT_EQ(ConvertArtwork({"bmp", dir / "missing.xpm", dir / "out.bmp"}, dir, errors), 1);
    EXPECT_EQ(errors, dir / "missing.xpm: cannot open: No such file or directory\n");
    EXPECT_EQ(ConvertArtwork({"ico", dir / "out.ico", dir / "broken.xpm"}, dir, errors), 1);
    EXPECT_EQ(errors, dir / "broken.xpm: fewer colour and pixel lines than the values line announces\n");
    EXPECT_EQ(fixtures::TempDir::entriesOf(dir.path()), (std::vector<std::string> {"broken.xpm", "errors"}));
    EXPECT_EQ(ConvertArtwork({"png", "x", "y"}, dir, errors), 2);
    EXPECT_NE(errors.find("usage: convert_artwork"), std::string::npos);
}
