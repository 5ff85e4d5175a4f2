// The app-level cases run as GoogleTest tests from inside the started program.
#include <gtest/gtest.h>

#include "ProgramHarness.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RunInsideProgram(argc, argv, [] { return RUN_ALL_TESTS(); });
}
