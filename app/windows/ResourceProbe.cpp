// Looks up each resource named on the command line the way the class layer does
// (FindResourceA by name, RCDATA) and checks that its bytes begin as its kind of
// file should: a form description, a BMP or an icon file.
#include <windows.h>

#include <cstdio>
#include <string_view>

namespace {

std::string_view ExpectedStart(std::string_view name)
{
    if (name.ends_with(".dfm"))
        return "object ";
    if (name.ends_with(".bmp"))
        return "BM";
    if (name.ends_with(".ico"))
        return std::string_view("\0\0\1\0", 4);
    return {};
}

bool Probe(const char* name)
{
    HRSRC found = FindResourceA(nullptr, name, RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) {
        std::printf("%s: not found\n", name);
        return false;
    }
    const std::string_view data(static_cast<const char*>(bytes), SizeofResource(nullptr, found));
    if (!data.starts_with(ExpectedStart(name))) {
        std::printf("%s: %zu bytes, not the start its name promises\n", name, data.size());
        return false;
    }
    std::printf("%s: %zu bytes\n", name, data.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bool all = argc > 1;
    for (int k = 1; k < argc; ++k)
        all = Probe(argv[k]) && all;
    return all ? 0 : 1;
}
