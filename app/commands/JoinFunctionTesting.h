// The engine call behind "&Go!", replaceable so that tests can look at the
// main window while a join is running.
#pragma once

#include <cstdint>
#include <functional>

using JoinFunction = std::function<bool(const char* outputPath, const char** inputPaths, std::int32_t inputCount)>;

// Sends every later join to `join` instead of the engine and returns the
// function it replaces. An empty function restores the engine.
JoinFunction SetJoinFunctionForTesting(JoinFunction join);
