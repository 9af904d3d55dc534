/*
 * Carries a quit signal into the event loop: OnQuitSignal writes to a non-blocking pipe, the
 * notifier wakes Drain, and Drain calls quit_. The write end is file-wide because a signal handler
 * gets no object, so one instance at a time is served. If the pipe cannot be made, no handler is
 * installed.
 */
#include "QuitSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace {

constexpr std::array kQuitSignals = {SIGTERM, SIGHUP, SIGINT};
volatile std::sig_atomic_t writeEnd = -1;

void OnQuitSignal(int)
{
    const char byte = 1;
    // write() is async-signal-safe; a full pipe already holds a pending quit.
    [[maybe_unused]] const auto written = ::write(writeEnd, &byte, 1);
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent), quit_(std::move(quit))
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::Drain);
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kQuitSignals)
        sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    // Restored before the pipe closes, so a later signal cannot write to a closed descriptor.
    for (int signal : kQuitSignals)
        std::signal(signal, SIG_DFL);
    writeEnd = -1;
    if (notifier_)
        notifier_->setEnabled(false);
    for (int fd : pipe_)
        if (fd >= 0)
            ::close(fd);
}

void QuitSignals::Drain()
{
    char buffer[16];
    // Several pending bytes still give one quit; the emptied pipe returns -1 and ends the loop.
    while (::read(pipe_[0], buffer, sizeof buffer) > 0) {
    }
    quit_();
}
