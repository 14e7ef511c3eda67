#pragma once

#include <functional>

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

/// Runs a part of a test in a forked child, for what must not touch the test process itself
/// (a memory limit, another user, a mount namespace, being killed). The child does plain
/// file work only and ends with _exit.
namespace ChildProcess {

/// The exit code a child gives when what it needs is not there, so that the test skips.
constexpr int Unsupported = 77;

struct Outcome {
    bool exited = false;
    int code = -1;  ///< exit code when exited
    int signal = 0; ///< the signal that ended it otherwise
};

inline Outcome run(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 1;
        try {
            code = body();
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    Outcome out;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return out;
    out.exited = WIFEXITED(status);
    out.code = out.exited ? WEXITSTATUS(status) : -1;
    out.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return out;
}

/// The user id tests take on to meet permissions that root would pass by.
constexpr uid_t Nobody = 65534;

/// Becomes the user nobody when running as root; false when that cannot be done, or when the
/// folder (if given) is then out of reach (a temporary folder under one closed to others).
inline bool dropToNobody(const char* mustReach = nullptr) {
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0 &&
           ::geteuid() == Nobody && (!mustReach || ::access(mustReach, X_OK) == 0);
}

} // namespace ChildProcess
