/*
 * Gives each TempDir a folder of its own on construction and deletes it with its contents on
 * destruction. Both platforms supply the same two helpers, newFolder and makeRemovable, so the
 * class itself has no platform branches. Creation failures throw, while cleanup passes over
 * filesystem errors, as a leftover folder should not end the test program.
 */
#include "testsupport/temp_dir.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#include <sys/stat.h>
#endif

namespace fixtures {

namespace {

#ifdef _WIN32
// A new folder in the user's temporary folder (GetTempPathA).
std::filesystem::path newFolder()
{
    char temporary[MAX_PATH + 1];
    const DWORD length = ::GetTempPathA(sizeof temporary, temporary);
    // GetTempPathA returns 0 on failure, and the size it needs when the buffer is too small.
    if (length == 0 || length > MAX_PATH)
        throw std::runtime_error("no temporary folder");
    const std::string prefix = std::string(temporary, length) + "splicor-test-"
        + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount64()) + "-";
    // Creating the folder is also the test for a free name, so two processes cannot get the same
    // one. A taken name leads to the next number; other errors end the loop.
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::string candidate = prefix + std::to_string(attempt);
        if (::CreateDirectoryA(candidate.c_str(), nullptr))
            return candidate;
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    throw std::runtime_error("cannot create a test folder in " + std::string(temporary, length));
}

// Tests may leave read-only files behind; Windows deletes none of those.
void makeRemovable(const std::filesystem::path& entry, bool)
{
    const DWORD attributes = ::GetFileAttributesA(entry.string().c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        ::SetFileAttributesA(entry.string().c_str(), attributes & ~DWORD {FILE_ATTRIBUTE_READONLY});
}
#else
std::filesystem::path newFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "splicor-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a test folder in " + pattern);
    return pattern;
}

// Tests may leave read-only folders behind; a folder's entries go only when it may be written.
void makeRemovable(const std::filesystem::path& entry, bool isFolder)
{
    if (isFolder)
        ::chmod(entry.c_str(), 0755);
}
#endif

} // namespace

TempDir::TempDir() : path_(newFolder())
{
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // A folder comes up before its contents, and the iterator enters it on the increment, so its
    // permissions are lifted in time for the walk to go inside.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // chmod follows links, so without this test a link could change the mode of a folder
        // outside this one.
        if (!it->is_symlink(ignored))
            makeRemovable(it->path(), it->is_directory(ignored));
    }
    // The walk does not yield the root folder itself.
    makeRemovable(path_, true);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::entriesOf(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace fixtures
