// The program started with files on its command line, as the desktop's Open With
// and a drop onto the program's icon start it (the arguments are in CMakeLists.txt):
// the list holds the names a drop would take, in their order, once the window is up.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppDriver.h"
#include "StrandleU.h"
#include "classlib/Params.h"

using namespace driver;

TEST(CommandLine, FilesGivenAreListedAsADropListsThem)
{
    // Names not ending in ".wav" are left out, as a drop leaves them out; the case of
    // the ending does not matter, and nothing is checked of the files themselves.
    const std::vector<std::string> listed {"kick.wav", "two words.WAV", "samples/hat.Wav", "snare.wav"};
    EXPECT_EQ(ListItems(*Form1->ListBox1), listed);
}

TEST(CommandLine, ToolkitOptionsAreNotTheProgramsArguments)
{
    std::vector<std::string> arguments;
    for (int i = 1; i <= ParamCount(); ++i)
        arguments.push_back(ParamStr(i));
    const std::vector<std::string> given {
        "kick.wav", "notes.txt", "two words.WAV", "samples/hat.Wav", "kick.wav.bak", "snare.wav"};
    EXPECT_EQ(arguments, given);
    EXPECT_EQ(ParamStr(ParamCount() + 1), "");
    EXPECT_EQ(ParamStr(-1), "");
}
