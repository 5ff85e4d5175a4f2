// Runs the built strandle program and checks its exit status, its output and
// the joined file.
#include "chainaroo_version.h"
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
        {{"--version"}, 0, "strandle " CHAINAROO_VERSION "\n", ""},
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

TEST_F(StrandleTest, VerbosePrintsInputsInOrderAndTheJoinedSize)
{
    const RunResult result = run({"-v", "-o", "@/out.wav", "-s", "@/m.wav", "@/a.wav", "@/b.wav"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, (dir / "a.wav\n") + (dir / "m.wav\n") + (dir / "b.wav\n")
                              + (dir / "out.wav: 52 bytes (8 sample bytes)\n"));
    EXPECT_EQ(result.err, "");
}

} // namespace
