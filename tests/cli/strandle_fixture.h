// The fixture of strandle's tests: a scratch folder with small inputs and a
// list file, and runs of the built program with its status and output.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

namespace strandle_testing {

using fixtures::bytesOf;
using fixtures::readText;
using fixtures::writeText;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

using fixtures::bytesOf;

class StrandleTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& [name, samples] : kSamples)
            fixtures::writeFile(dir / name, fixtures::canonicalWav(bytesOf(samples)));
        writeText(dir / "cd.lst",
            "; Chainaroo for Win Generated\r\n" + (dir / "c.wav") + "\r\nnotes.txt\r\n" + (dir / "d.wav") + "\r\n");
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
        return spawn(std::move(expanded));
    }

    // Runs the shell `script` (expanded), in which "$0" is strandle.
    RunResult runShell(const std::string& script) const
    {
        return spawn({"/bin/sh", "-c", expand(script), STRANDLE_PROGRAM});
    }

    RunResult spawn(const std::vector<std::string>& expanded) const
    {
        RunResult result;
        result.status = fixtures::runProgram(expanded, dir / "stdout", dir / "stderr");
        if (result.status >= 0) {
            result.out = capturedText(dir / "stdout");
            result.err = capturedText(dir / "stderr");
        }
        return result;
    }

    // What the program wrote as text, read back as text: on Windows its line
    // ends are CR LF in the file and "\n" again here.
    static std::string capturedText(const std::string& path)
    {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Whether the joined file is the fixed header and `samples`.
    bool joinedFileHolds(std::string_view samples) const
    {
        return fixtures::readFile(dir / "out.wav") == fixtures::joinedFile(bytesOf(samples));
    }

    static inline const std::pair<const char*, const char*> kSamples[]
        = {{"a.wav", "AAAA"}, {"b.wav", "BB"}, {"c.wav", "CCCCCC"}, {"d.wav", "DD"}, {"m.wav", ".."}};

    fixtures::TempDir dir;
};

} // namespace strandle_testing
