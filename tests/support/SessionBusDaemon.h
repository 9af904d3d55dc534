#pragma once

#include <string>

#include <sys/types.h>

// A session bus of the test's own: dbus-daemon started as a child, ended
// with this object. Started with posix_spawn rather than QProcess: Qt's
// QProcess creates its child with clone() flags that qemu-user refuses
// ("fork failure: Invalid argument"), and the package's tests run under
// qemu-user when the package is built for another architecture.
class SessionBusDaemon {
public:
    // Waits up to `waitMs` for the daemon to say its address.
    explicit SessionBusDaemon(int waitMs);
    ~SessionBusDaemon();
    SessionBusDaemon(const SessionBusDaemon&) = delete;
    SessionBusDaemon& operator=(const SessionBusDaemon&) = delete;

    // The bus's address, empty when the daemon did not start.
    const std::string& Address() const { return address_; }
    // Why there is no address; empty once there is one.
    const std::string& Failure() const { return failure_; }

private:
    void ReadAddress(int fd, int waitMs);

    pid_t pid_ = -1;
    std::string address_;
    std::string failure_;
};
