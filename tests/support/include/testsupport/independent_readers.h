// Files as other programs see them: programs run with their output captured,
// and a WAV file's format and length as sox (soxi) and ffprobe read them. For
// the tests that check written files against readers that share no code with
// the program.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

namespace fixtures {

inline const std::string kSox = "/usr/bin/sox";
inline const std::string kFfprobe = "/usr/bin/ffprobe";

// `text` split at its spaces: a sox effect and its parameters ("sine 0 vol 0").
inline std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

// `first` followed by `more`.
inline std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// What the program `command` (its path first, no shell) writes to its standard
// output and then to its standard error; fails the test when it does not succeed.
inline std::string commandOutput(const std::vector<std::string>& command)
{
    const TempDir logs;
    const int status = runProgram(command, logs / "out", logs / "err");
    const Bytes out = readFile(logs / "out");
    const Bytes err = readFile(logs / "err");
    std::string text(out.begin(), out.end());
    text.append(err.begin(), err.end());
    EXPECT_EQ(status, 0) << command[0] << "\n" << text;
    return text;
}

// "key=value" lines into a map.
inline std::map<std::string, std::string> keyValueLines(const std::string& text)
{
    std::map<std::string, std::string> result;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            result[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return result;
}

struct StreamFormat {
    int rate = 44100;
    int channels = 1;
    int bits = 16;
    std::string codec = "pcm_s16le"; // as ffprobe names it
};

// Checks that sox and ffprobe both read `path` in `format` and agree on its
// length; returns the sample frames sox counts.
inline std::size_t framesReadAs(const std::string& path, const StreamFormat& format)
{
    EXPECT_EQ(commandOutput({kSox, "--i", "-r", path}), std::to_string(format.rate) + "\n");
    EXPECT_EQ(commandOutput({kSox, "--i", "-c", path}), std::to_string(format.channels) + "\n");
    EXPECT_EQ(commandOutput({kSox, "--i", "-b", path}), std::to_string(format.bits) + "\n");
    const std::string count = commandOutput({kSox, "--i", "-s", path});
    auto stream = keyValueLines(commandOutput({kFfprobe, "-v", "error", "-select_streams", "a:0", "-show_entries",
        "stream=codec_name,sample_rate,channels,bits_per_sample,duration_ts", "-of", "default=noprint_wrappers=1",
        path}));
    EXPECT_EQ(stream["codec_name"], format.codec);
    EXPECT_EQ(stream["sample_rate"], std::to_string(format.rate));
    EXPECT_EQ(stream["channels"], std::to_string(format.channels));
    EXPECT_EQ(stream["bits_per_sample"], std::to_string(format.bits));
    EXPECT_EQ(stream["duration_ts"] + "\n", count) << "ffprobe and sox count different lengths";
    return std::strtoull(count.c_str(), nullptr, 10);
}

inline void expectReadAs(const std::string& path, const StreamFormat& format, std::size_t sampleCount)
{
    EXPECT_EQ(framesReadAs(path, format), sampleCount);
}

} // namespace fixtures
