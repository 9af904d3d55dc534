/*
 * Starts dbus-daemon with its standard output tied to a pipe, reads the address it prints, and
 * ends the process on destruction. The constructor leaves either an address or a reason in
 * failure_. A daemon that started but gave no address keeps its pid_, so the destructor still
 * stops it.
 */
#include "SessionBusDaemon.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Both ends of a pipe, closed when it goes.
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe()
    {
        // Close-on-exec keeps both pipe ends out of the daemon; the dup2 action makes the copy on
        // its standard output without that flag.
        if (pipe2(fds, O_CLOEXEC) != 0)
            fds[0] = fds[1] = -1;
    }
    ~Pipe()
    {
        for (int fd : fds)
            if (fd >= 0)
                close(fd);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
};

} // namespace

SessionBusDaemon::SessionBusDaemon(int waitMs)
{
    Pipe out;
    if (out.fds[0] < 0) {
        failure_ = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.fds[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                    const_cast<char*>("--nofork"), const_cast<char*>("--print-address"), nullptr};
    // posix_spawnp returns the error number instead of setting errno, so strerror is given the
    // result itself.
    const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid_ = -1;
        failure_ = std::string("dbus-daemon did not start: ") + std::strerror(spawned);
        return;
    }
    // While the parent held its own write end, read() could not report end of file if the daemon
    // died early.
    close(out.fds[1]);
    out.fds[1] = -1;
    ReadAddress(out.fds[0], waitMs);
}

SessionBusDaemon::~SessionBusDaemon()
{
    if (pid_ < 0)
        return;
    kill(pid_, SIGTERM);
    // Reaps the child so that no zombie stays; a wait interrupted by a signal is started again.
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The address is the daemon's first line.
void SessionBusDaemon::ReadAddress(int fd, int waitMs)
{
    std::string line;
    pollfd readable{fd, POLLIN, 0};
    while (line.find('\n') == std::string::npos) {
        if (poll(&readable, 1, waitMs) <= 0) {
            failure_ = "dbus-daemon said no address within " + std::to_string(waitMs) + " ms";
            return;
        }
        char chunk[256];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) {
            failure_ = "dbus-daemon ended before saying its address";
            return;
        }
        line.append(chunk, static_cast<size_t>(got));
    }
    address_ = line.substr(0, line.find('\n'));
}
