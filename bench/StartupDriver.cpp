// Times programs from exec to their window's first painted frame on a private
// Xvfb with a private D-Bus session bus, as on a desktop, and reads their
// peak resident memory and the processor time they used. Measured from
// outside: the programs are run as they are, with no options and no special
// environment.
//
//   startup_driver ROUNDS TITLE PROGRAM [TITLE PROGRAM...]
//
// Each round runs every program once, in an order that alternates between
// rounds, so that load from elsewhere falls on all of them alike.
//
// The X server is started with a black root (-br) and there is no window
// manager. Qt creates its windows without a background, so a window that is
// mapped but not yet painted shows the black root; the first frame is the
// moment a pixel near its top-left corner stops being black. The pixel is
// polled every 0.2 ms, so the resolution is about 0.3 ms. Programs are named
// in the report by their file names.

#include "ServerPixel.h"
#include "Spread.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string title;
    std::string path;
    std::string name; // the program file's, which tells builds of one title apart
    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;
    std::vector<double> peakKiB;
    unsigned long pixel = 0; // the painted pixel last seen, to check what was detected
};

// The X server and bus started here, stopped on the way out even after a failure.
std::vector<pid_t> servers;

void StopServers()
{
    for (auto it = servers.rbegin(); it != servers.rend(); ++it) {
        kill(*it, SIGTERM);
        waitpid(*it, nullptr, 0);
    }
    servers.clear();
}

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "startup_driver: %s\n", what.c_str());
    StopServers();
    std::exit(1);
}

pid_t Spawn(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        Fail("cannot start " + argv[0]);
    return pid;
}

// Starts a server that writes where to reach it on a file descriptor named
// by its last argument, `fdOption` followed by the number, and returns that line.
std::string StartServer(std::vector<std::string> argv, const std::string& fdOption)
{
    int fds[2];
    if (pipe(fds) != 0)
        Fail("pipe");
    argv.push_back(fdOption + std::to_string(fds[1]));
    servers.push_back(Spawn(argv));
    close(fds[1]);
    std::string line;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(fds[0]);
    if (line.empty())
        Fail(argv[0] + " reported no address");
    return line;
}


// Peak resident memory so far, in KiB, from /proc.
double PeakKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6);
    }
    return 0;
}

// User and system time of the whole run: up to the first frame and the
// half-second after it, in which an idle program spends next to nothing.
double CpuMilliseconds(const rusage& usage)
{
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

bool HasTitle(Display* display, Window window, const std::string& title)
{
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

// A window may vanish between its map and our look at it; that is no error here.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

void RunOnce(Display* display, Program& program)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn({program.path});
    Window window = 0;
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !window && HasTitle(display, event.xmap.window, program.title))
                window = event.xmap.window;
        }
        if (window && (program.pixel = ServerPixel(display, window)) != 0)
            break;
        if (Clock::now() > deadline)
            Fail(program.title + " showed no painted window within 30 s");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Let the first frame's aftermath settle before reading the peak.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    program.milliseconds.push_back(ms);
    program.peakKiB.push_back(PeakKiB(pid));
    kill(pid, SIGKILL);
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    program.cpuMilliseconds.push_back(CpuMilliseconds(usage));
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc % 2 != 0)
        Fail("usage: startup_driver ROUNDS TITLE PROGRAM [TITLE PROGRAM...]");
    const int rounds = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i + 1 < argc; i += 2)
        programs.push_back({argv[i], argv[i + 1], std::filesystem::path(argv[i + 1]).filename(), {}, {}, {}});

    const std::string displayNumber =
        StartServer({"/usr/bin/Xvfb", "-screen", "0", "1280x1024x24", "-br", "-nolisten", "tcp", "-displayfd"}, "");
    const std::string displayName = ":" + displayNumber;
    char runtime[] = "/tmp/startup-driver-XXXXXX";
    if (!mkdtemp(runtime))
        Fail("mkdtemp");
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    // The programs find this display and a session bus of their own, as on a desktop.
    setenv("DISPLAY", displayName.c_str(), 1);
    const std::string busAddress =
        StartServer({"/usr/bin/dbus-daemon", "--session", "--nofork"}, "--print-address=");
    setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY"})
        unsetenv(name);

    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        Fail("cannot open " + displayName);
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < programs.size(); ++i) {
            const size_t index = round % 2 ? programs.size() - 1 - i : i;
            RunOnce(display, programs[index]);
        }
    }
    XCloseDisplay(display);
    StopServers();
    rmdir(runtime);

    for (const Program& program : programs) {
        std::printf("%-16s first frame ms ", program.name.c_str());
        PrintSpread(SpreadOf(program.milliseconds), 1);
        std::printf("\n%-16s CPU ms         ", "");
        PrintSpread(SpreadOf(program.cpuMilliseconds), 1);
        std::printf("\n%-16s peak RSS KiB   ", "");
        PrintSpread(SpreadOf(program.peakKiB), 0);
        std::printf("\n%-16s first pixel #%06lx\n", "", program.pixel);
    }
    const auto ratio = [](const std::vector<double>& a, const std::vector<double>& b) {
        return SpreadOf(a).median / SpreadOf(b).median;
    };
    for (size_t i = 1; i < programs.size(); ++i) {
        const Program& first = programs[0];
        const Program& other = programs[i];
        std::printf("%s / %s: time %.3f, CPU %.3f, peak RSS %.3f\n", first.name.c_str(), other.name.c_str(),
                    ratio(first.milliseconds, other.milliseconds), ratio(first.cpuMilliseconds, other.cpuMilliseconds),
                    ratio(first.peakKiB, other.peakKiB));
    }
    return 0;
}
