// Runs the built strandle program and checks its exit status, its output and
// the joined file.
#include "temp_dir.h"
#include "test_files.h"
#include "wav_fixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using testfiles::readText;
using testfiles::writeText;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

fixtures::Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

class StrandleTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& [name, samples] : kSamples)
            fixtures::writeFile(dir / name, fixtures::canonicalWav(bytesOf(samples)));
        writeText(dir / "cd.lst", "; Chainaroo for Win Generated\r\n" + (dir / "c.wav") + "\r\nnotes.txt\r\n"
                                       + (dir / "d.wav") + "\r\n");
        writeText(dir / "empty.lst", "; Chainaroo for Win Generated\r\n");
    }

    // `text` with each "@/" standing for the scratch folder.
    std::string expand(std::string text) const
    {
        for (std::size_t at; (at = text.find("@/")) != std::string::npos;)
            text.replace(at, 2, dir.path().string() + "/");
        return text;
    }

    // Runs strandle with `words` (expanded) as its arguments.
    RunResult run(const std::vector<std::string>& words) const
    {
        std::vector<std::string> expanded = {STRANDLE_PROGRAM};
        for (const std::string& word : words)
            expanded.push_back(expand(word));
        std::vector<char*> argv;
        for (std::string& word : expanded)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t child = 0;
        RunResult result;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            if (waitpid(child, &status, 0) == child && WIFEXITED(status))
                result.status = WEXITSTATUS(status);
            result.out = readText(dir / "stdout");
            result.err = readText(dir / "stderr");
        }
        posix_spawn_file_actions_destroy(&actions);
        return result;
    }

    // Runs `script` with sh, $1 the scratch folder and $2 the program; its
    // standard error goes to the file "stderr". Returns the exit status.
    int runShell(const std::string& script) const
    {
        std::string folder = dir.path().string(), program = STRANDLE_PROGRAM;
        std::string words[] = {"sh", "-c", script, "sh", folder, program};
        char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), words[4].data(),
            words[5].data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t child = 0;
        int status = -1;
        if (posix_spawn(&child, "/bin/sh", &actions, nullptr, argv, environ) == 0)
            waitpid(child, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Whether the joined file is the fixed header and `samples`.
    bool joinedFileHolds(std::string_view samples) const
    {
        return fixtures::readFile(dir / "out.wav") == fixtures::joinedFile(bytesOf(samples));
    }

    static inline const std::pair<const char*, const char*> kSamples[] = {
        {"a.wav", "AAAA"}, {"b.wav", "BB"}, {"c.wav", "CCCCCC"}, {"d.wav", "DD"}, {"m.wav", ".."}};

    fixtures::TempDir dir;
};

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
        {{"--version"}, 0, "strandle 1.1.0e\n", ""},
        {{"-o", "@/out.wav", "@/a.wav"}, 0, "", ""},
        {{}, 2, "", "strandle: no output file: give -o OUTPUT\n" + kSynopsis + kTryHelp},
        {{"-o", "@/out.wav"}, 2, "", "strandle: no inputs: give input files or -l LISTFILE\n" + kSynopsis + kTryHelp},
        {{"-o", "@/out.wav", "-q", "@/a.wav"}, 2, "", "strandle: unknown option -q\n" + kSynopsis + kTryHelp},
        {{"@/a.wav", "-o"}, 2, "", "strandle: option -o needs an argument\n" + kSynopsis + kTryHelp},
        {{"-v", "-o", "@/out.wav", "-l", "@/none.lst", "@/a.wav"}, 1, "",
         "strandle: @/none.lst: cannot open: No such file or directory\n"},
        {{"-v", "-o", "@/out.wav", "-l", "@/empty.lst"}, 1, "",
         "strandle: nothing to join: the list files hold no WAV paths\n"},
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
    EXPECT_TRUE(result.err.starts_with("strandle: " + (dir / "text.wav") + ": ")) << result.err;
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
        EXPECT_TRUE(joinedFileHolds(c.samples)) << testfiles::readText(dir / "out.wav").substr(44);
    }
}

// Through a shell, as users redirect it: the joined file goes where standard
// output stands, between the text written before and after it.
TEST_F(StrandleTest, StandardOutputIsWrittenWhereItStands)
{
    for (const std::string output : {"/dev/stdout", "-"}) {
        SCOPED_TRACE(output);
        const std::string script = "printf 'EARLIER\\n' > \"$1/log\"; \"$2\" -o " + output
            + " \"$1/a.wav\" \"$1/b.wav\" >> \"$1/log\" && printf 'LATER\\n' >> \"$1/log\"";
        ASSERT_EQ(runShell(script), 0);
        EXPECT_EQ(fixtures::readFile(dir / "log"),
            fixtures::concat({bytesOf("EARLIER\n"), fixtures::joinedFile(bytesOf("AAAABB")), bytesOf("LATER\n")}));
    }
}

// Over the file size limit the join fails with its message instead of
// dying by a signal, and leaves nothing behind.
TEST_F(StrandleTest, FileSizeLimitIsAFailureWithItsMessage)
{
    writeText(dir / "out.wav", "old output");
    const std::string script = "ulimit -f 1; \"$2\" -o \"$1/out.wav\" -l \"$1/big.lst\"";
    std::string list = "; Chainaroo for Win Generated\r\n";
    for (int i = 0; i < 400; ++i)
        list += dir / "c.wav\r\n";
    writeText(dir / "big.lst", list);
    writeText(dir / "stderr", "");
    const auto before = dir.entries();
    EXPECT_EQ(runShell(script), 1);
    EXPECT_EQ(readText(dir / "stderr"), "strandle: " + (dir / "out.wav") + ": cannot write: File too large\n");
    EXPECT_EQ(readText(dir / "out.wav"), "old output");
    EXPECT_EQ(dir.entries(), before);
}

TEST_F(StrandleTest, VerbosePrintsInputsInOrderAndTheJoinedSize)
{
    const RunResult result = run({"-v", "-o", "@/out.wav", "-s", "@/m.wav", "@/a.wav", "@/b.wav"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, (dir / "a.wav\n") + (dir / "m.wav\n") + (dir / "b.wav\n")
                              + (dir / "out.wav: 52 bytes (8 sample bytes)\n"));
    EXPECT_EQ(result.err, "");
}

} // namespace
