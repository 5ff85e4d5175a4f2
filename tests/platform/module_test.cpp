// The program's own path, as the system call gives it.
#include "system/Module.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

const std::string kOwnPath = std::filesystem::read_symlink("/proc/self/exe").string();

TEST(ModuleFileName, IsTheRunningProgramsPath)
{
    char buffer[4096];
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), kOwnPath.size());
    EXPECT_EQ(std::string(buffer), kOwnPath);
}

TEST(ModuleFileName, IsCutToTheBufferWithItsNul)
{
    // Five bytes are offered though eight exist: four take the path's start and the fifth the NUL,
    // so buffer[5] keeps its '#' if nothing is written past the given size.
    char buffer[8] = "#######";
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer), kOwnPath.substr(0, 4));
    EXPECT_EQ(buffer[5], '#');
}

TEST(ModuleFileName, KnowsOnlyTheRunningProgram)
{
    // The buffer's own address serves as a handle that is not null.
    char buffer[64] = "";
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(buffer), buffer, sizeof buffer), 0u);
}

} // namespace
