// The tests' way into the engine call behind "&Go!": a program that links the
// `join_interception` library (tests/support) has every call of Strandle that its
// other code makes passed to the function the test sets, so a test can look at the
// main window while a join runs, hold the join, or answer it without the engine.
// The product's code is not changed for it: the linker sends the program's calls
// of Strandle to the interceptor (its --wrap option), which calls the engine
// itself when no function is set.
#pragma once

#include <cstdint>
#include <functional>

using JoinFunction = std::function<bool(const char* outputPath, const char** inputPaths, std::int32_t inputCount)>;

// Sends every later call of Strandle to `join` and returns the function it
// replaces. An empty function sends the calls to the engine again.
JoinFunction SetJoinFunctionForTesting(JoinFunction join);

// The engine's own Strandle, for a test's function that passes a call on.
bool EngineStrandle(const char* outputPath, const char** inputPaths, std::int32_t inputCount);
