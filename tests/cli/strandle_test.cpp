// Runs the built strandle program and checks its exit status, its output and
// the joined file.
#include <gtest/gtest.h>

#include "chainaroo_version.h"
#include "strandle_fixture.h"
#include "testsupport/platform_skip.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using fixtures::bytesOf;
using fixtures::readText;
using fixtures::writeText;
using strandle_testing::RunResult;
using strandle_testing::StrandleTest;

const std::string kSynopsis = "Usage: strandle -o OUTPUT [-s SILENCE] [-l LISTFILE]... [INPUT]...\n";
const std::string kTryHelp = "Try 'strandle --help' for more information.\n";

TEST_F(StrandleTest, ExitStatusAndMessages)
{
    const struct {
        std::vector<std::string> words;
        int status;
        std::string out; // expected start of stdout
        std::string err; // expected stderr, "@/" for the scratch folder
    } cases[] = {
        {{"--help"}, 0, kSynopsis, ""},
        {{"--version"}, 0, "strandle " CHAINAROO_VERSION "\n", ""},
        {{"-o", "@/out.wav", "@/a.wav"}, 0, "", ""},
        {{}, 2, "", "strandle: no output file: give -o OUTPUT\n" + kSynopsis + kTryHelp},
        {{"-o", "@/out.wav"}, 2, "", "strandle: no inputs: give input files or -l LISTFILE\n" + kSynopsis + kTryHelp},
        {{"-o", "@/out.wav", "-x", "@/a.wav"}, 2, "", "strandle: unknown option -x\n" + kSynopsis + kTryHelp},
        {{"@/a.wav", "-o"}, 2, "", "strandle: option -o needs an argument\n" + kSynopsis + kTryHelp},
        {{"-v", "-o", "@/out.wav", "-l", "@/none.lst", "@/a.wav"}, 1, "",
            "strandle: @/none.lst: cannot open: No such file or directory\n"},
        {{"-v", "-o", "@/out.wav", "-l", "@/empty.lst"}, 1, "",
            "strandle: nothing to join: the list files hold no WAV paths\n"},
#ifndef _WIN32 // a Linux device
        {{"-o", "@/out.wav", "-l", "/dev/zero"}, 1, "",
            "strandle: /dev/zero: cannot read a character device: a list file must be a regular file or a pipe\n"},
#endif
        // A name's control characters (here: clear the screen, set the title) are shown escaped.
        {{"-o", "@/out.wav", "-l", "@/\x1b[2J\x1b]0;x\x07.lst"}, 1, "",
            "strandle: @/\\x1b[2J\\x1b]0;x\\x07.lst: cannot open: No such file or directory\n"},
        {{"-o", "@/out.wav", "@/a.wav", "@/\r\x1b[K.wav"}, 1, "",
            "strandle: @/\\x0d\\x1b[K.wav: cannot open: No such file or directory\n"},
        {{"-o", "@/out.wav", "--\x1b[1m", "@/a.wav"}, 2, "",
            "strandle: unknown option --\\x1b[1m\n" + kSynopsis + kTryHelp},
    };
    for (const auto& c : cases) {
        const RunResult result = run(c.words);
        SCOPED_TRACE(c.words.empty() ? "(no arguments)" : c.words.front() + " ... " + c.words.back());
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out.substr(0, c.out.size()), c.out);
        EXPECT_TRUE(!c.out.empty() || result.out.empty()) << result.out;
        EXPECT_EQ(result.err, expand(c.err));
    }
}

TEST_F(StrandleTest, EngineFailureIsReportedWithItsReason)
{
    writeText(dir / "out.wav", "old output");
    writeText(dir / "text.wav", "not a sound");
    const RunResult result = run({"-v", "-o", "@/out.wav", "@/a.wav", "@/text.wav"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("strandle: " + expand("@/text.wav: "))) << result.err;
    EXPECT_EQ(readText(dir / "out.wav"), "old output");
}

TEST_F(StrandleTest, JoinsInCommandLineOrderWithSilenceOnlyBetweenPairs)
{
    const struct {
        std::vector<std::string> words;
        std::string samples;
    } cases[] = {
        {{"@/a.wav", "-l", "@/cd.lst", "@/b.wav"}, "AAAACCCCCCDDBB"},
        {{"-l", "@/cd.lst", "@/b.wav", "-l", "@/cd.lst"}, "CCCCCCDDBBCCCCCCDD"},
        {{"-s", "@/m.wav", "@/a.wav", "-l", "@/cd.lst", "@/b.wav"}, "AAAA..CCCCCC..DD..BB"},
        {{"@/b.wav", "-s", "@/m.wav"}, "BB"},
        {{"-s", "@/m.wav", "-l", "@/cd.lst", "-l", "@/empty.lst"}, "CCCCCC..DD"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"-o", "@/out.wav"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        ASSERT_EQ(run(words).status, 0);
        EXPECT_TRUE(joinedFileHolds(c.samples)) << fixtures::readText(dir / "out.wav").substr(44);
    }
}

#ifndef _WIN32 // through the POSIX shell: redirections and ulimit
// Through a shell, as users redirect it: the joined file goes where standard
// output (or descriptor 3) stands, between the text written before and after
// it, whatever name leads to that descriptor, the file's own included.
TEST_F(StrandleTest, StandardOutputIsWrittenWhereItStandsHoweverNamed)
{
    std::filesystem::create_symlink("/dev/stdout", dir / "stdout-link");
    std::filesystem::create_symlink("/proc/self/fd/3", dir / "fd3-link");
    const struct {
        std::string output;
        std::string redirection;
    } cases[] = {
        {"/dev/stdout", ">>"},
        {"-", ">>"},
        {"//dev/stdout", ">>"},
        {"/dev/./fd/1", ">>"},
        {"@/stdout-link", ">>"},
        {"/proc/self/fd/1", ">>"},
        {"/proc/thread-self/fd/1", ">>"},
        {"@/log", ">>"},
        {"@/./log", "2>>"},
        {"/dev/fd/3", "3>>"},
        {"@/fd3-link", "3>>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output + " " + c.redirection);
        const std::string script = "printf 'EARLIER\\n' > @/log; \"$0\" -o " + c.output + " @/a.wav @/b.wav "
            + c.redirection + " @/log && printf 'LATER\\n' >> @/log";
        ASSERT_EQ(runShell(script).status, 0);
        EXPECT_EQ(fixtures::readFile(dir / "log"),
            fixtures::concat({bytesOf("EARLIER\n"), fixtures::joinedFile(bytesOf("AAAABB")), bytesOf("LATER\n")}));
    }
}

// As `strandle -o /dev/stdout a.wav b.wav a.wav >> a.wav` does: the samples
// of a.wav are the ones it held before the join.
TEST_F(StrandleTest, StandardOutputAppendedToAnInputTakesItsSamplesFromBefore)
{
    const fixtures::Bytes before = fixtures::readFile(dir / "a.wav");
    ASSERT_EQ(runShell("\"$0\" -o /dev/stdout @/a.wav @/b.wav @/a.wav >> @/a.wav").status, 0);
    EXPECT_EQ(
        fixtures::readFile(dir / "a.wav"), fixtures::concat({before, fixtures::joinedFile(bytesOf("AAAABBAAAA"))}));
}

// A socket cannot be opened by its name: refused, unless it is the program's
// own standard output.
TEST_F(StrandleTest, SocketIsRefusedUnlessItIsStandardOutput)
{
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string path = dir / "sock";
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const RunResult refused = run({"-o", "@/sock", "@/a.wav"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, expand("strandle: @/sock: cannot write: it is a socket, not a file\n"));
    ::close(listening);

    // Standard output a socket, as under a service manager: written through.
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const std::string input = dir / "a.wav";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(ends[0], STDOUT_FILENO);
        ::execl(STRANDLE_PROGRAM, STRANDLE_PROGRAM, "-o", "/dev/stdout", input.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(ends[0]);
    fixtures::Bytes received;
    unsigned char buffer[4096];
    for (ssize_t n; (n = ::read(ends[1], buffer, sizeof buffer)) > 0;)
        received.insert(received.end(), buffer, buffer + n);
    ::close(ends[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(received, fixtures::joinedFile(bytesOf("AAAA")));
}

// Over the file size limit the join fails with its message instead of
// dying by a signal, and leaves nothing behind.
TEST_F(StrandleTest, FileSizeLimitIsAFailureWithItsMessage)
{
    writeText(dir / "out.wav", "old output");
    const std::string script = "ulimit -f 1; \"$0\" -o @/out.wav -l @/big.lst";
    std::string list = "; Chainaroo for Win Generated\r\n";
    for (int i = 0; i < 400; ++i)
        list += dir / "c.wav\r\n";
    writeText(dir / "big.lst", list);
    // The run's captured output files count as there before it.
    writeText(dir / "stdout", "");
    writeText(dir / "stderr", "");
    const auto before = dir.entries();
    const RunResult result = runShell(script);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "strandle: " + (dir / "out.wav") + ": cannot write: File too large\n");
    EXPECT_EQ(readText(dir / "out.wav"), "old output");
    EXPECT_EQ(dir.entries(), before);
}

// The folder's sync, the second fsync (after the new file's own), fails once
// the new file is renamed over the output: the join failed, and the message
// says the output is written but may not survive a crash.
TEST_F(StrandleTest, FolderSyncFailureAfterTheReplaceSaysTheOutputIsWritten)
{
    if (::access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "needs strace, to make the folder's sync fail";
    writeText(dir / "out.wav", "old output");
    std::vector<std::string> words = fixtures::underStrace({"fsync:error=EIO:when=2"});
    words.insert(words.end(), {STRANDLE_PROGRAM, "-o", dir / "out.wav", dir / "a.wav"});
    const RunResult result = spawn(words);
    if (result.err.starts_with("strace:"))
        GTEST_SKIP() << "strace cannot trace here: " << result.err;
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
        "strandle: " + (dir / "out.wav")
            + ": written, but cannot sync its folder: Input/output error (the new file may not survive a crash)\n");
    EXPECT_TRUE(joinedFileHolds("AAAA"));
}
#endif

// An extensible format's body: the 16 field bytes, then the extension with
// the PCM sub-format.
fixtures::Bytes extensiblePcmBody(const fixtures::Format& format)
{
    fixtures::Bytes body = fixtures::fmtBody({0xFFFE, format.channels, format.sampleRate, format.bitsPerSample});
    const fixtures::Bytes extension = {22, 0, static_cast<unsigned char>(format.bitsPerSample), 0, 3, 0, 0, 0, 1, 0, 0,
        0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    body.insert(body.end(), extension.begin(), extension.end());
    return body;
}

// Inputs of one format or two, joined with the fixed header (a warning for
// what it misstates, none with -q) and with --header=first (the first
// input's fmt chunk kept as it stands, or a refusal).
TEST_F(StrandleTest, InputFormatsUnderBothHeaders)
{
    using fixtures::Bytes;
    // Whole frames of every format below.
    const Bytes x = fixtures::samples(600, 1), y = fixtures::samples(480, 2);
    const std::string fixed = "the output header says 44100 Hz mono 16-bit PCM";
    // PCM by the code its sub-format GUID begins with, but not the standard
    // GUID: an ambisonic B-format one.
    Bytes bFormat = fixtures::fmtBody({.tag = 0xFFFE, .channels = 4, .bitsPerSample = 16}, 40);
    const Bytes bFormatGuidTail = {0x00, 0x00, 0x21, 0x07, 0xD3, 0x11, 0x86, 0x44, 0xC8, 0xC1, 0xCA, 0x00, 0x00, 0x00};
    std::copy(bFormatGuidTail.begin(), bFormatGuidTail.end(), bFormat.begin() + 26);
    const struct {
        const char* name;
        Bytes firstFmt, secondFmt; // "fmt " bodies of the two inputs
        std::string warning; // with the fixed header
        std::string refusal; // with --header=first, "" when it joins
    } cases[] = {
        {"canonical", fixtures::fmtBody(), fixtures::fmtBody(), "", ""},
        {"16 kHz", fixtures::fmtBody({1, 1, 16000, 16}), fixtures::fmtBody({1, 1, 16000, 16}),
            "warning: 2 inputs are 16000 Hz mono 16-bit PCM; " + fixed
                + ", so they will play 2.76x too fast (--convert converts them; --header=first keeps their format)\n",
            ""},
        {"48 kHz then 44.1 kHz", fixtures::fmtBody({1, 1, 48000, 16}), fixtures::fmtBody(),
            "warning: 1 input is 48000 Hz mono 16-bit PCM; " + fixed
                + ", so it will play 1.09x too slow (--convert converts it; --header=first keeps its format)\n",
            "@/in1.wav: its format (44100 Hz mono 16-bit PCM) differs from the first input's (48000 Hz mono 16-bit "
            "PCM)"},
        {"stereo 8-bit", fixtures::fmtBody({1, 2, 22050, 8}), fixtures::fmtBody({1, 2, 22050, 8}),
            "warning: 2 inputs are 22050 Hz stereo 8-bit PCM; " + fixed
                + ", so they will not sound as recorded (--convert converts them; --header=first keeps their format)\n",
            ""},
        {"24-bit then 32-bit float", fixtures::fmtBody({1, 1, 48000, 24}), fixtures::fmtBody({3, 2, 44100, 32}),
            "warning: 1 input is 48000 Hz mono 24-bit PCM; " + fixed
                + ", so it will not sound as recorded (--convert converts it; --header=first keeps its format)\n"
                + "warning: 1 input is 44100 Hz stereo 32-bit float; " + fixed
                + ", so it will not sound as recorded (--convert converts it; --header=first keeps its format)\n",
            "@/in1.wav: its format (44100 Hz stereo 32-bit float) differs from the first input's (48000 Hz mono 24-bit "
            "PCM)"},
        {"extensible fmt 40", extensiblePcmBody({0xFFFE, 2, 48000, 24}), extensiblePcmBody({0xFFFE, 2, 48000, 24}),
            "warning: 2 inputs are 48000 Hz stereo 24-bit PCM; " + fixed
                + ", so they will not sound as recorded (--convert converts them; --header=first keeps their format)\n",
            ""},
        // The same fields but another extension: the back pair of speakers, or
        // 24 of 32 bits valid, is another format.
        {"extensible front pair then back pair",
            fixtures::fmtBody(
                {.tag = 0xFFFE, .channels = 2, .sampleRate = 48000, .bitsPerSample = 24, .channelMask = 0x3}, 40),
            fixtures::fmtBody(
                {.tag = 0xFFFE, .channels = 2, .sampleRate = 48000, .bitsPerSample = 24, .channelMask = 0x30}, 40),
            "warning: 2 inputs are 48000 Hz stereo 24-bit PCM; " + fixed
                + ", so they will not sound as recorded (--convert converts them; --header=first keeps their format)\n",
            "@/in1.wav: its format (48000 Hz stereo 24-bit PCM, 24 valid bits, channel mask 0x30) differs from the "
            "first input's (48000 Hz stereo 24-bit PCM, 24 valid bits, channel mask 0x3)"},
        {"extensible 24 then 32 valid bits",
            fixtures::fmtBody(
                {.tag = 0xFFFE, .channels = 1, .sampleRate = 48000, .bitsPerSample = 32, .validBits = 24}, 40),
            fixtures::fmtBody({.tag = 0xFFFE, .channels = 1, .sampleRate = 48000, .bitsPerSample = 32}, 40),
            "warning: 2 inputs are 48000 Hz mono 32-bit PCM; " + fixed
                + ", so they will not sound as recorded (--convert converts them; --header=first keeps their format)\n",
            "@/in1.wav: its format (48000 Hz mono 32-bit PCM, 32 valid bits, channel mask 0x0) differs from the first "
            "input's (48000 Hz mono 32-bit PCM, 24 valid bits, channel mask 0x0)"},
        {"extensible with another sub-format GUID", fixtures::fmtBody({.tag = 0xFFFE, .channels = 4}, 40), bFormat,
            "warning: 2 inputs are 44100 Hz 4 channels 16-bit PCM; " + fixed
                + ", so they will not sound as recorded (--convert converts them; --header=first keeps their format)\n",
            "@/in1.wav: its format (44100 Hz 4 channels 16-bit PCM, 16 valid bits, channel mask 0x0, sub-format GUID "
            "tail 00 00 21 07 D3 11 86 44 C8 C1 CA 00 00 00) differs from the first input's (44100 Hz 4 channels "
            "16-bit "
            "PCM, 16 valid bits, channel mask 0x0)"},
        {"fmt 18 as the fixed format", fixtures::fmtBody({}, 18), fixtures::fmtBody(), "", ""},
        {"fmt 14", fixtures::fmtBody({}, 14), fixtures::fmtBody({}, 14),
            "warning: 2 inputs have a format that cannot be described (a \"fmt \" chunk of 14 bytes, without bits per "
            "sample); "
                + fixed + " (--convert converts them; --header=first keeps their format)\n",
            ""},
        {"unknown format tag", fixtures::fmtBody({0x55, 2, 44100, 0}), fixtures::fmtBody(),
            "warning: 1 input has a format that cannot be described (format tag 0x0055 (MPEG Layer 3)); " + fixed
                + " (--convert converts it; --header=first keeps its format)\n",
            "@/in1.wav: its format (44100 Hz mono 16-bit PCM) differs from the first input's (format tag 0x0055 (MPEG "
            "Layer 3))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::writeFile(dir / "in0.wav", fixtures::riffFile({{"fmt ", c.firstFmt}, {"data", x}}));
        fixtures::writeFile(dir / "in1.wav", fixtures::riffFile({{"fmt ", c.secondFmt}, {"data", y}}));
        const std::vector<std::string> inputs = {"@/in0.wav", "@/in1.wav"};
        auto words = [&](std::vector<std::string> options) {
            options.insert(options.end(), inputs.begin(), inputs.end());
            return options;
        };

        RunResult result = run(words({"-o", "@/fixed.wav"}));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, c.warning);
        EXPECT_EQ(fixtures::readFile(dir / "fixed.wav"), fixtures::joinedFile(fixtures::concat({x, y})));
        EXPECT_EQ(run(words({"-q", "-o", "@/fixed.wav"})).err, "");

        std::filesystem::remove(dir / "first.wav");
        result = run(words({"--header=first", "-o", "@/first.wav"}));
        EXPECT_EQ(result.err, c.refusal.empty() ? "" : "strandle: " + expand(c.refusal) + "\n");
        if (c.refusal.empty()) {
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(fixtures::readFile(dir / "first.wav"),
                fixtures::riffFile({{"fmt ", c.firstFmt}, {"data", fixtures::concat({x, y})}}));
        } else {
            EXPECT_EQ(result.status, 1);
            EXPECT_FALSE(std::filesystem::exists(dir / "first.wav"));
        }
    }
}

// An input whose samples end in part of a frame adds its whole frames only,
// with a warning naming it once, wherever it stands.
TEST_F(StrandleTest, PartialLastFrameIsLeftOutWithOneWarningPerInput)
{
    using fixtures::Bytes;
    const Bytes mono = fixtures::samples(2001, 1), stereo = fixtures::samples(1003, 2);
    fixtures::writeFile(dir / "cut.wav", fixtures::canonicalWav(mono));
    fixtures::writeFile(dir / "stereo.wav", fixtures::canonicalWav(stereo, {1, 2, 44100, 16}));
    const std::string cutWarning
        = "warning: @/cut.wav: the last 1 byte of its samples is not a whole 2-byte frame and is left out\n";
    const std::string stereoWarning
        = "warning: @/stereo.wav: the last 3 bytes of its samples are not a whole 4-byte frame and are left out\n";

    RunResult result = run({"-o", "@/out.wav", "@/cut.wav", "@/a.wav", "@/cut.wav", "@/stereo.wav"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err,
        expand("warning: 1 input is 44100 Hz stereo 16-bit PCM; the output header says 44100 Hz mono 16-bit PCM, so "
               "it will not sound as recorded (--convert converts it; --header=first keeps its format)\n"
            + cutWarning + stereoWarning));
    const Bytes wholeMono = fixtures::truncated(mono, 2000);
    EXPECT_EQ(fixtures::readFile(dir / "out.wav"),
        fixtures::joinedFile(
            fixtures::concat({wholeMono, bytesOf("AAAA"), wholeMono, fixtures::truncated(stereo, 1000)})));

    EXPECT_EQ(run({"-q", "-o", "@/out.wav", "@/cut.wav", "@/stereo.wav"}).err, "");
    result = run({"--header=first", "-o", "@/first.wav", "@/a.wav", "@/cut.wav"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, expand(cutWarning));
    EXPECT_EQ(
        fixtures::readFile(dir / "first.wav"), fixtures::joinedFile(fixtures::concat({bytesOf("AAAA"), wholeMono})));
}

// On stderr, so that it never ends up in a joined file written to stdout.
TEST_F(StrandleTest, VerboseReportsInputsInOrderWithFormatsAndTheJoinedSizeOnStderr)
{
    SKIP_ON_WINDOWS("a file name there cannot hold control characters");
    std::filesystem::copy_file(dir / "b.wav", dir / "b\x1b.wav");
    const RunResult result = run({"-v", "-o", "@/out.wav", "-s", "@/m.wav", "@/a.wav", "@/b\x1b.wav"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    const std::string format = ": 44100 Hz mono 16-bit PCM\n";
    EXPECT_EQ(result.err,
        (dir / "a.wav") + format + (dir / "m.wav") + format + (dir / "b\\x1b.wav") + format
            + (dir / "out.wav: 52 bytes (8 sample bytes)\n"));
}

#ifdef _WIN32
// strandle.exe reads its arguments in its code page, UTF-8 by its manifest, so
// a Japanese name ("サンプル", "出力") reaches the file system as given, and
// backslashes separate folders as slashes do.
TEST_F(StrandleTest, JapaneseNamesAndBackslashesOnTheCommandLine)
{
    const std::string sample = "\xE3\x82\xB5\xE3\x83\xB3\xE3\x83\x97\xE3\x83\xAB.wav";
    const std::string output = "\xE5\x87\xBA\xE5\x8A\x9B.wav";
    const std::string folder = dir.path().string() + "\\"; // built by hand: std::filesystem reads no UTF-8 here
    fixtures::writeFile(folder + sample, fixtures::readFile(dir / "a.wav"));

    const RunResult result = run({"-v", "-o", folder + output, folder + sample, "@/b.wav"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err,
        folder + sample + ": 44100 Hz mono 16-bit PCM\n" + expand("@/b.wav") + ": 44100 Hz mono 16-bit PCM\n" + folder
            + output + ": 50 bytes (6 sample bytes)\n");
    EXPECT_EQ(fixtures::readFile(folder + output), fixtures::joinedFile(bytesOf("AAAABB")));
}
#endif

#ifndef _WIN32 // through the POSIX shell: a pipe and ulimit
// Each line of a message goes out in one write(2), so that the messages of two
// programs on one terminal never mix letter by letter: warnings, -v lines,
// failures and bad usage, counted by strace.
TEST_F(StrandleTest, EachMessageLineIsOneWrite)
{
    if (runShell("command -v strace").status != 0)
        GTEST_SKIP() << "strace is not installed";
    std::filesystem::copy_file(dir / "b.wav", dir / "b\x1b\xe9.wav");
    fixtures::writeFile(dir / "cut.wav", fixtures::canonicalWav(fixtures::samples(7), {1, 1, 22050, 16}));
    const std::string traced
        = "strace -qq -A -o @/trace -E ASAN_OPTIONS=detect_leaks=0 -e trace=write -e signal=none -s 100000 \"$0\" ";
    const RunResult result = runShell(traced + "-v -o @/out.wav @/a.wav @/cut.wav @/b\x1b\xe9.wav; " + traced
        + "-o @/out.wav @/none.wav; " + traced + "-x; exit 0");
    ASSERT_EQ(result.status, 0);
    ASSERT_GE(std::count(result.err.begin(), result.err.end(), '\n'), 9) << result.err;

    std::size_t writes = 0;
    std::istringstream trace(readText(dir / "trace"));
    for (std::string call; std::getline(trace, call);) {
        if (!call.starts_with("write(2, \""))
            continue;
        ++writes;
        const std::string text = call.substr(0, call.rfind('"'));
        EXPECT_TRUE(text.ends_with("\\n")) << call;
        EXPECT_EQ(text.find("\\n"), text.size() - 2) << call;
    }
    EXPECT_EQ(writes, static_cast<std::size_t>(std::count(result.err.begin(), result.err.end(), '\n'))) << result.err;
}

// A list of paths without end, from a pipe, in a process limited to 64 MiB.
TEST_F(StrandleTest, RunningOutOfMemoryIsAFailureWithAMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps far more than any memory limit allows";
#endif
    const RunResult result = runShell("ulimit -v 65536 && yes @/a.wav | \"$0\" -o @/out.wav -l /dev/stdin");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "strandle: out of memory\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.wav"));
}

#endif

} // namespace
