/*
 * Runs a program on Windows and waits for it, its standard output and error going to two files.
 * The words are quoted into one command line, the files are opened as handles the child can
 * inherit, and the handles are closed once the child has ended or failed to start.
 */
#include "testsupport/child_process.h"

#include <windows.h>

namespace fixtures {

namespace {

// One word of a command line as the C runtime splits it again: quoted, with
// the backslashes before a quote (and before the closing quote) doubled.
std::string quotedWord(const std::string& word)
{
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Before a quote the run is doubled and one more backslash escapes the quote itself, so
        // one backslash and a quote become three and a quote. Before other characters backslashes
        // stand for themselves and are copied as counted.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

// A file the child writes its output to, opened as an inheritable handle.
HANDLE inheritableOutput(const std::string& path)
{
    SECURITY_ATTRIBUTES inherit {sizeof inherit, nullptr, TRUE};
    return ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

// Needs at least one word, the program's path. Returns its exit code, or -1 when a file cannot be
// opened or the program cannot be started; there is no time limit on the wait.
int runProgram(const std::vector<std::string>& words, const std::string& outputPath, const std::string& errorPath)
{
    std::string commandLine;
    for (const std::string& word : words)
        commandLine += (commandLine.empty() ? "" : " ") + quotedWord(word);

    const HANDLE output = inheritableOutput(outputPath), error = inheritableOutput(errorPath);
    int exitStatus = -1;
    if (output != INVALID_HANDLE_VALUE && error != INVALID_HANDLE_VALUE) {
        STARTUPINFOA startup {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output;
        startup.hStdError = error;
        PROCESS_INFORMATION process {};
        // The path is also given apart from the command line, so PATH is not searched. TRUE lets
        // the child inherit the two file handles.
        if (::CreateProcessA(words.front().c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                &startup, &process)) {
            DWORD code = 0;
            if (::WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0
                && ::GetExitCodeProcess(process.hProcess, &code))
                exitStatus = static_cast<int>(code);
            ::CloseHandle(process.hThread);
            ::CloseHandle(process.hProcess);
        }
    }
    for (const HANDLE handle : {output, error})
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    return exitStatus;
}

} // namespace fixtures
