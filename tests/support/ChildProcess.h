#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs `check` in a forked child and tells whether it passed within `seconds`: a call
// that blocks for good (a read from a named pipe) fails the test instead of hanging it.
// With `withoutRoot`, the child drops to "nobody" first, for checks of file permissions
// that root would pass anyway.
inline bool PassesWithin(int seconds, const std::function<bool()>& check,
                         bool withoutRoot = false) {
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (withoutRoot && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        _exit(check() ? 0 : 1);
    }
    for (int waited = 0; waited < seconds * 100; ++waited) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}
