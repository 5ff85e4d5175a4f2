// strandle: joins WAV files from the command line through the splicor engine.
#include "arguments.h"
#include "join_command.h"
#include "program_texts.h"

#include <csignal>
#include <iostream>

namespace {

constexpr int kBadUsage = 2;

std::string_view synopsis()
{
    return strandle::kUsage.substr(0, strandle::kUsage.find('\n'));
}

} // namespace

int main(int argc, char* argv[])
{
    // Over the file size limit a write then fails with "File too large" and
    // the join ends with its message, instead of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    const strandle::Arguments args = strandle::parseArguments(argc, argv);
    switch (args.action) {
    case strandle::Arguments::Action::Help:
        std::cout << strandle::kUsage;
        return 0;
    case strandle::Arguments::Action::Version:
        std::cout << "strandle " << strandle::kVersion << '\n';
        return 0;
    case strandle::Arguments::Action::BadUsage:
        std::cerr << "strandle: " << args.problem << '\n'
                  << synopsis() << "\nTry 'strandle --help' for more information.\n";
        return kBadUsage;
    case strandle::Arguments::Action::Join:
        break;
    }
    return strandle::runJoin(args, std::cerr);
}
