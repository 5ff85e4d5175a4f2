// A program of someone else's: joins two WAV files through the installed libsplicor.
#include <cstdio>

#include <splicor/strandle.h>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: join_two OUTPUT FIRST SECOND\n");
        return 2;
    }
    const char* inputs[] = {argv[2], argv[3]};
    if (!Strandle(argv[1], inputs, 2)) {
        std::fprintf(stderr, "join_two: %s\n", StrandleError());
        return 1;
    }
    return 0;
}
