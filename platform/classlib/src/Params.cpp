// ParamCount and ParamStr (classlib/Params.h), and main()'s arguments kept for the
// toolkit on Linux (entry/ProgramArguments.h).
#include "classlib/Params.h"

#ifdef _WIN32
#include <vector>

#include "system/WindowsHeaders.h"

namespace {

// Converts in two calls: the first only measures, the second writes. The length of -1 makes both
// include the terminating null, so "ab" measures 3.
std::string ToUtf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // 0 means the conversion failed and 1 means there is only the terminator; both give an empty
    // string.
    if (size <= 1)
        return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

// The command line split as the C runtime splits it for main(), in UTF-8.
std::vector<std::string> CommandLineWords()
{
    std::vector<std::string> utf8;
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr)
        return utf8;
    for (int i = 0; i < count; ++i)
        utf8.push_back(ToUtf8(words[i]));
    // The pointer array and the words share one block, so this single call frees them all, after
    // the words were copied.
    LocalFree(words);
    return utf8;
}

} // namespace

int ParamCount()
{
    const std::size_t words = CommandLineWords().size();
    // Word 0 is the program, so 3 words give 2 parameters; a failed split gives 0, not -1.
    return words > 0 ? static_cast<int>(words) - 1 : 0;
}

std::string ParamStr(int index)
{
    const std::vector<std::string> words = CommandLineWords();
    return index >= 0 && static_cast<std::size_t>(index) < words.size() ? words[static_cast<std::size_t>(index)]
                                                                        : std::string();
}

#else
#include "entry/ProgramArguments.h"

namespace {

struct ArgumentStore {
    int* count;
    char** values;
};

// The static defaults describe a program without parameters, so the functions below also work
// before KeepProgramArguments() is called.
ArgumentStore& Kept()
{
    static int count = 1;
    static char name[] = "STRANDLEW";
    static char* values[] = {name, nullptr};
    static ArgumentStore kept {&count, values};
    return kept;
}

} // namespace

void KeepProgramArguments(int& argc, char** argv)
{
    // Keeps the address of argc, not its value, so a later change to the caller's variable shows
    // in ParamCount(). Both argc and argv must outlive their use here.
    Kept() = {&argc, argv};
}

int& KeptArgumentCount()
{
    return *Kept().count;
}

char** KeptArguments()
{
    return Kept().values;
}

int ParamCount()
{
    return KeptArgumentCount() > 0 ? KeptArgumentCount() - 1 : 0;
}

std::string ParamStr(int index)
{
    if (index < 0 || index >= KeptArgumentCount() || KeptArguments()[index] == nullptr)
        return {};
    return KeptArguments()[index];
}

#endif
