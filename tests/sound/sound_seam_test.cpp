// The seam the program's tests use to see what "Play one" asks for.
#include <gtest/gtest.h>

#include "sound/PlaySound.h"
#include "testsupport/SoundPlayerTesting.h"

namespace {

TEST(SoundSeam, RecorderTakesEveryCallAndAnswersForThePlayer)
{
    // Zero differs from the default answer, TRUE, so the checks prove that the given result is
    // returned.
    SoundCallRecorder recorder(0);
    EXPECT_EQ(sndPlaySoundA("/samples/kick.wav", SND_ASYNC), 0);
    EXPECT_EQ(sndPlaySoundA(nullptr, SND_NODEFAULT), 0);
    EXPECT_EQ(sndPlaySoundA("", SND_ASYNC | SND_NODEFAULT), 0);

    // A null name and an empty one must stay distinct in the record.
    const std::vector<SoundCall> expected {
        {"/samples/kick.wav", SND_ASYNC}, {std::nullopt, SND_NODEFAULT}, {"", SND_ASYNC | SND_NODEFAULT}};
    EXPECT_EQ(recorder.Calls(), expected);
}

TEST(SoundSeam, RecorderGivesBackThePlayerItReplaced)
{
    int outerCalls = 0;
    // Answers with a running count, so the 1 for b.wav below shows that a.wav never got here.
    SetSoundPlayerForTesting([&](const char*, unsigned) { return ++outerCalls; });
    {
        SoundCallRecorder inner;
        EXPECT_EQ(sndPlaySoundA("a.wav", SND_ASYNC), 1);
        EXPECT_EQ(inner.Calls().size(), 1u);
    }
    EXPECT_EQ(sndPlaySoundA("b.wav", SND_ASYNC), 1);
    EXPECT_EQ(sndPlaySoundA("c.wav", SND_ASYNC), 2);
    // Also uninstalls the lambda before outerCalls, which it captures by reference, goes out of
    // scope.
    const SoundPlayer outer = SetSoundPlayerForTesting({});
    EXPECT_TRUE(outer) << "the recorder did not give back the player it replaced";
}

} // namespace
