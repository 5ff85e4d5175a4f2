// Files as other programs see them: commands run through the shell with their
// output captured, and a WAV file's format and length as sox (soxi) and
// ffprobe read them. For the tests that check written files against readers
// that share no code with the program.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace fixtures {

inline std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

// The command's standard output and error; fails the test when it does not succeed.
inline std::string commandOutput(const std::string& command)
{
    std::string text;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return text;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command << "\n" << text;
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
    EXPECT_EQ(commandOutput("sox --i -r " + quoted(path)), std::to_string(format.rate) + "\n");
    EXPECT_EQ(commandOutput("sox --i -c " + quoted(path)), std::to_string(format.channels) + "\n");
    EXPECT_EQ(commandOutput("sox --i -b " + quoted(path)), std::to_string(format.bits) + "\n");
    const std::string count = commandOutput("sox --i -s " + quoted(path));
    auto stream = keyValueLines(commandOutput("ffprobe -v error -select_streams a:0 -show_entries "
                                              "stream=codec_name,sample_rate,channels,bits_per_sample,duration_ts "
                                              "-of default=noprint_wrappers=1 "
        + quoted(path)));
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
