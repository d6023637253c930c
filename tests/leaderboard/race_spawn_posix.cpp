// Starting copies of the running program and waiting for them, on POSIX systems.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/leaderboard/race_spawn.h"

// The copy inherits this process's environment unchanged.
extern char** environ;

ChildProcess SpawnSelf(const std::vector<std::string>& args) {
    // On Linux this path names the running executable, so the copy is this same test program; it
    // is also argv[0].
    const char* self = "/proc/self/exe";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(self));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn needs a null-terminated argv; the pointers borrow from args.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, self, nullptr, nullptr, argv.data(), environ) != 0)
        return kNoChild;
    return pid;
}

bool WaitSucceeded(ChildProcess child) {
    int status = 0;
    if (::waitpid(static_cast<pid_t>(child), &status, 0) < 0)
        return false;
    // A copy killed by a signal counts as failure, like any non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
