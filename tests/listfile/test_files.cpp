#include "test_files.h"

#include "wav_fixtures.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testfiles {

std::string readText(const std::string& path)
{
    const fixtures::Bytes bytes = fixtures::readFile(path);
    return {bytes.begin(), bytes.end()};
}

void writeText(const std::string& path, std::string_view bytes)
{
    fixtures::writeFile(path, fixtures::Bytes(bytes.begin(), bytes.end()));
}

namespace {
bool dropRootPrivileges()
{
    if (::geteuid() != 0)
        return true;
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
}
} // namespace

std::string runUnprivileged(const std::function<std::string()>& check)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "<no pipe to the child>";
    const pid_t child = ::fork();
    if (child < 0)
        return "<cannot fork>";
    if (child == 0) {
        ::close(pipeFds[0]);
        if (!dropRootPrivileges())
            ::_exit(1);
        const std::string result = check();
        const bool sent = ::write(pipeFds[1], result.data(), result.size())
            == static_cast<ssize_t>(result.size());
        // _exit: the child must not run the test framework's teardown.
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<the unprivileged child failed>";
    return result;
}

} // namespace testfiles
