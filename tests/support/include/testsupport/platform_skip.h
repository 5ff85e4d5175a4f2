// Skips a test that cannot hold on Windows, naming why (a test whose body
// needs POSIX calls is left out of the Windows build instead, with a comment).
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#define SKIP_ON_WINDOWS(reason) GTEST_SKIP() << "not on Windows: " << (reason)
#else
#define SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif
