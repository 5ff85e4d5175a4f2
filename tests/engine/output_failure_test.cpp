// Every way of writing the output (a replaced file, a file written in place,
// a device, a pipe, a file behind standard output), each made to fail:
// the join returns false with the reason, and what the output held before
// is still there, with no file left beside it.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "join_call.h"
#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

using namespace fixtures;

namespace {

const Bytes kPrevious = canonicalWav(samples(400'000, 9)); // about 400 KB
const Bytes kEarlierText = {'E', 'A', 'R', 'L', 'I', 'E', 'R', '\n'};

// Each case prepares its files in the scratch folder (and, where it says so,
// on a 1 MiB file system mounted inside it), then runs the join in a child
// after `restrict`: a size limit, a redirection, a drop to an ordinary user.
struct Attempt {
    std::string output;
    std::vector<std::string> inputs;
    std::string message;
    std::string kept; // the file whose bytes must survive
    Bytes keptBytes;
    std::function<std::string()> restrict = [] { return std::string(); };
};

struct WriterFailure {
    std::string name;
    bool smallFileSystem; // needs root, to mount it
    std::function<Attempt(const TempDir&)> prepare;
};

void PrintTo(const WriterFailure& c, std::ostream* out)
{
    *out << c.name;
}

constexpr const char* kSmall = "small"; // the mount point of the small file system

// Inputs of 1.4 MB of samples: more than the small file system holds.
std::vector<std::string> bigInputs(const TempDir& dir)
{
    writeFile(dir / "big1.wav", canonicalWav(samples(700'000, 1)));
    writeFile(dir / "big2.wav", canonicalWav(samples(700'000, 2)));
    return {dir / "big1.wav", dir / "big2.wav"};
}

// Inputs whose samples sum to more than the 32-bit header can state: a
// sparse file that claims and holds nearly 4 GiB.
std::vector<std::string> overLimitInputs(const TempDir& dir)
{
    writeFile(dir / "small.wav", canonicalWav(samples(100)));
    writeFile(dir / "huge.wav", riffFile({{"fmt ", fmtBody()}, {"data", {}, 0xFFFFFFF0}}));
    std::filesystem::resize_file(dir / "huge.wav", 44 + 0xFFFFFFF0ull);
    return {dir / "small.wav", dir / "huge.wav"};
}

const std::string kTooLarge = "too large for a WAV file (more than 4294967259 bytes of samples)";

std::string limitFileSize(rlim_t bytes)
{
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit {bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : "cannot limit the file size";
}

// Makes `path` the user's, who may then write it but not its folder.
void giveAway(const std::string& path, mode_t mode)
{
    (void)::chown(path.c_str(), kUnprivilegedUser, kUnprivilegedUser);
    ::chmod(path.c_str(), mode);
}

// An output written in place: the old output in a folder the join may not write.
Attempt inPlace(const std::string& folder, std::vector<std::string> inputs, std::string reason)
{
    writeFile(folder + "/out.wav", kPrevious);
    giveAway(folder + "/out.wav", 0644);
    giveAway(folder, 0555);
    return {folder + "/out.wav", std::move(inputs), folder + "/out.wav: " + std::move(reason), folder + "/out.wav",
        kPrevious, [] { return dropToUnprivilegedUser() ? "" : "cannot drop to an ordinary user"; }};
}

// Standard output appended to a text file, and named as the output: the
// library opens the name as a path, so the file is replaced like any other.
Attempt appendedToStandardOutput(
    const std::string& log, std::vector<std::string> inputs, std::string reason,
    std::function<std::string()> restrict = [] { return std::string(); })
{
    writeFile(log, kEarlierText);
    return {"/dev/stdout", std::move(inputs), "/dev/stdout: " + std::move(reason), log, kEarlierText, [=] {
                const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
                if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0)
                    return std::string("cannot redirect standard output");
                ::close(fd);
                return restrict();
            }};
}

// Standard output is a pipe whose reader has gone, or that reads nothing.
Attempt toPipe(std::vector<std::string> inputs, std::string message, bool readerGone)
{
    return {"/dev/stdout", std::move(inputs), std::move(message), "", {}, [=] {
                int pipeFds[2];
                if (::pipe(pipeFds) != 0 || ::dup2(pipeFds[1], STDOUT_FILENO) < 0)
                    return std::string("cannot make standard output a pipe");
                ::close(pipeFds[1]);
                ::signal(SIGPIPE, SIG_IGN);
                if (readerGone)
                    ::close(pipeFds[0]);
                else
                    ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK); // left open: the join must not write to it
                return std::string();
            }};
}

std::vector<WriterFailure> writerFailures()
{
    return {
        {"replace_disk_full", true,
            [](const TempDir& dir) {
                const std::string out = dir / kSmall + "/out.wav";
                writeFile(out, kPrevious);
                return Attempt {out, bigInputs(dir), out + ": cannot write: No space left on device", out, kPrevious,
                    [] { return std::string(); }};
            }},
        {"replace_file_size_limit", false,
            [](const TempDir& dir) {
                writeFile(dir / "out.wav", kPrevious);
                return Attempt {dir / "out.wav", bigInputs(dir), dir / "out.wav: cannot write: File too large",
                    dir / "out.wav", kPrevious, [] { return limitFileSize(1'000'000); }};
            }},
        {"replace_over_4_gib", false,
            [](const TempDir& dir) {
                writeFile(dir / "out.wav", kPrevious);
                return Attempt {dir / "out.wav", overLimitInputs(dir), dir / "out.wav: " + kTooLarge, dir / "out.wav",
                    kPrevious, [] { return std::string(); }};
            }},
        {"in_place_disk_full", true,
            [](const TempDir& dir) {
                return inPlace(dir / kSmall, bigInputs(dir), "cannot reserve space: No space left on device");
            }},
        {"in_place_file_size_limit", false,
            [](const TempDir& dir) {
                std::filesystem::create_directory(dir / "locked");
                Attempt attempt = inPlace(dir / "locked", bigInputs(dir), "cannot reserve space: File too large");
                attempt.restrict = [drop = attempt.restrict] {
                    const std::string problem = limitFileSize(1'000'000);
                    return problem.empty() ? drop() : problem;
                };
                return attempt;
            }},
        {"in_place_read_only_file", false,
            [](const TempDir& dir) {
                std::filesystem::create_directory(dir / "locked");
                Attempt attempt = inPlace(dir / "locked", bigInputs(dir), "cannot write: Permission denied");
                ::chmod(attempt.output.c_str(), 0444);
                return attempt;
            }},
        {"in_place_over_4_gib", false,
            [](const TempDir& dir) {
                std::filesystem::create_directory(dir / "locked");
                return inPlace(dir / "locked", overLimitInputs(dir), kTooLarge);
            }},
        {"device_full", false,
            [](const TempDir& dir) {
                return Attempt {
                    "/dev/full", bigInputs(dir), "/dev/full: cannot write: No space left on device", "", {}};
            }},
        {"device_over_4_gib", false,
            [](const TempDir& dir) {
                return Attempt {"/dev/full", overLimitInputs(dir), "/dev/full: " + kTooLarge, "", {}};
            }},
        {"pipe_reader_gone", false,
            [](const TempDir& dir) { return toPipe(bigInputs(dir), "/dev/stdout: cannot write: Broken pipe", true); }},
        {"pipe_over_4_gib", false,
            [](const TempDir& dir) { return toPipe(overLimitInputs(dir), "/dev/stdout: " + kTooLarge, false); }},
        {"standard_output_appended_disk_full", true,
            [](const TempDir& dir) {
                return appendedToStandardOutput(
                    dir / kSmall + "/log", bigInputs(dir), "cannot write: No space left on device");
            }},
        {"standard_output_appended_file_size_limit", false,
            [](const TempDir& dir) {
                return appendedToStandardOutput(
                    dir / "log", bigInputs(dir), "cannot write: File too large", [] { return limitFileSize(100'000); });
            }},
        {"standard_output_appended_over_4_gib", false,
            [](const TempDir& dir) { return appendedToStandardOutput(dir / "log", overLimitInputs(dir), kTooLarge); }},
    };
}

class OutputFailure : public testing::TestWithParam<WriterFailure> {
protected:
    void TearDown() override
    {
        if (mounted_)
            ::umount2((dir / kSmall).c_str(), MNT_DETACH);
    }

    // A 1 MiB file system, so that a join of 1.4 MB fills it.
    bool mountSmallFileSystem()
    {
        std::filesystem::create_directory(dir / kSmall);
        mounted_ = ::mount("tmpfs", (dir / kSmall).c_str(), "tmpfs", 0, "size=1m") == 0;
        return mounted_;
    }

    TempDir dir;
    bool mounted_ = false;
};

TEST_P(OutputFailure, ReturnsFalseWithReasonAndKeepsWhatWasThere)
{
    const WriterFailure& c = GetParam();
    if (c.smallFileSystem && (::geteuid() != 0 || !mountSmallFileSystem()))
        GTEST_SKIP() << "mounting a small file system needs root";
    giveAway(dir.path().string(), 0755); // an ordinary user may reach the inputs
    const Attempt attempt = c.prepare(dir);
    const std::string keptFolder
        = attempt.kept.empty() ? "" : std::filesystem::path(attempt.kept).parent_path().string();
    const auto entriesBefore = keptFolder.empty() ? std::vector<std::string> {} : TempDir::entriesOf(keptFolder);

    EXPECT_EQ(runInChild([&]() -> std::string {
        if (const std::string problem = attempt.restrict(); !problem.empty())
            return problem;
        if (strandle(attempt.output, attempt.inputs))
            return "the join succeeded";
        return strandleError() == attempt.message ? "" : "message \"" + strandleError() + "\"";
    }),
        "");
    if (!attempt.kept.empty()) {
        EXPECT_EQ(readFile(attempt.kept), attempt.keptBytes) << "the old content changed";
        EXPECT_EQ(TempDir::entriesOf(keptFolder), entriesBefore) << "a file was created or removed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OutputFailure, testing::ValuesIn(writerFailures()), [](const auto& info) { return info.param.name; });

} // namespace
