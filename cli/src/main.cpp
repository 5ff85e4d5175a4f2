// strandle: joins WAV files from the command line through the splicor engine.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <iostream>
#include <new>

#include "arguments.h"
#include "console_text.h"
#include "join_command.h"
#include "messages.h"
#include "program_texts.h"
#include "split_command.h"
#include "support/file_system.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

// --help fits a terminal of 80 columns (the text is ASCII: a byte a column).
constexpr bool linesFit(std::string_view text, std::size_t width)
{
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end - start > width)
            return false;
        start = end + 1;
    }
    return true;
}
static_assert(linesFit(strandle::kUsage, 79), "a line of cli/usage.txt is longer than 79 characters");

std::string_view synopsis()
{
    return strandle::kUsage.substr(0, strandle::kUsage.find('\n'));
}

int run(int argc, char* argv[])
{
    // Over the file size limit a write then fails with "File too large" and
    // the join ends with its message, instead of the process being killed.
    support::reportFileSizeLimitAsError();
    const strandle::Arguments args = strandle::parseArguments(argc, argv);
    switch (args.action) {
    case strandle::Arguments::Action::Help:
        std::cout << strandle::kUsage;
        return 0;
    case strandle::Arguments::Action::Version:
        std::cout << "strandle " << strandle::kVersion << '\n';
        return 0;
    case strandle::Arguments::Action::BadUsage:
        strandle::printMessage(std::cerr, args.problem);
        strandle::writeLine(std::cerr, std::string(synopsis()));
        strandle::writeLine(std::cerr, "Try 'strandle --help' for more information.");
        return kBadUsage;
    case strandle::Arguments::Action::Split:
        return strandle::runSplit(args, std::cerr);
    case strandle::Arguments::Action::Join:
        break;
    }
    return strandle::runJoin(args, std::cerr);
}

} // namespace

// Every failure ends with a message and exit status 1, never with an abort:
// running out of memory (a list file of millions of paths) included.
int main(int argc, char* argv[])
{
    strandle::showTextOnConsole();
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        strandle::printMessage(std::cerr, "out of memory");
    } catch (const std::exception& failure) {
        strandle::printMessage(std::cerr, failure.what());
    } catch (...) {
        strandle::printMessage(std::cerr, "unexpected failure");
    }
    return kFailed;
}
