// Where the game's start-up goes: each step of it timed and its resident
// memory read from /proc/self/status, in fresh processes, on the display
// given by $DISPLAY (bench/run.sh gives it a private Xvfb and session bus).
//
//   startup_steps ROUNDS SEQUENCE...
//
// A sequence is a comma-separated list of steps run in that order in one
// process, e.g. "app,icon-qt,picture-qt,form,show". Every round runs each
// sequence once in a process of its own, alternating the order; the figures
// are medians per step: milliseconds, and the growth of VmRSS and VmHWM.
//
// Steps: app (the QApplication), icon-qt / icon-own (the window icon through
// Qt's image reader, or our own), picture-qt / picture-own (the same for the
// picture), fonts (the three faces the window shows), a11y (the controls'
// accessibility hooks), definition (reading the stored definition alone),
// form (the game's window), peer, painted, bare (the other windows), show (show the
// last window and wait for its first frame on the server).

#include "controls/ControlAccessibility.h"
#include "desktop/DibImage.h"
#include "PaintedWindow.h"
#include "PeerWindow.h"
#include "Principale.h"
#include "Spread.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QJsonDocument>
#include <QPixmap>
#include <QWindow>

#include "ServerPixel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What the steps create, kept alive until the process ends.
struct Made {
    std::unique_ptr<QApplication> application;
    std::vector<QImage> images;
    std::vector<QFontMetrics> metrics;
    std::vector<std::unique_ptr<QWidget>> windows;
    TForm1* reference = nullptr;
};

double StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::string(field).size());
    }
    return 0;
}

void ShowAndAwaitFrame(QWidget& window)
{
    Display* display = XOpenDisplay(nullptr);
    window.show();
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        QApplication::processEvents(QEventLoop::AllEvents);
        if (window.windowHandle() && window.windowHandle()->isExposed()) {
            if (ServerPixel(display, window.winId()) != 0)
                break;
        }
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "startup_steps: no frame within 10 s\n");
            std::exit(1);
        }
    }
    XCloseDisplay(display);
}

std::map<std::string, std::function<void(Made&)>> Steps(int& argc, char** argv)
{
    return {
        {"app", [&argc, argv](Made& m) { m.application = std::make_unique<QApplication>(argc, argv); }},
        {"icon-qt",
         [](Made& m) {
             const QIcon icon(QStringLiteral(":/app/MAINICON.ico"));
             QApplication::setWindowIcon(icon);
             m.images.push_back(icon.pixmap(32, 32).toImage());
         }},
        {"icon-own",
         [](Made& m) {
             const QIcon icon(QPixmap::fromImage(ReadDibResource(QStringLiteral(":/app/MAINICON.ico"))));
             QApplication::setWindowIcon(icon);
             m.images.push_back(icon.pixmap(32, 32).toImage());
         }},
        {"picture-qt", [](Made& m) { m.images.emplace_back(QStringLiteral(":/ui/Image1.bmp")); }},
        {"picture-own", [](Made& m) { m.images.push_back(ReadDibResource(QStringLiteral(":/ui/Image1.bmp"))); }},
        {"fonts",
         [](Made& m) {
             // Regular (the caption under the picture), bold, bold oblique.
             for (const QFont& font : {GameFace(12, false), GameFace(14, true), GameFace(34, true, true)}) {
                 m.metrics.emplace_back(font);
                 m.metrics.back().horizontalAdvance(QStringLiteral("Disegno"));
             }
         }},
        {"a11y", [](Made&) { InstallControlAccessibility(); }},
        {"definition",
         [](Made&) {
             QFile file(QStringLiteral(":/ui/TFORM1"));
             if (!file.open(QIODevice::ReadOnly) || QJsonDocument::fromJson(file.readAll()).isNull())
                 std::exit(1);
         }},
        {"form", [](Made& m) { m.windows.push_back(std::make_unique<TForm1>(m.reference)); }},
        {"peer", [](Made& m) { m.windows.push_back(std::make_unique<PeerWindow>()); }},
        {"painted", [](Made& m) { m.windows.push_back(std::make_unique<PaintedWindow>()); }},
        {"bare", [](Made& m) { m.windows.push_back(std::make_unique<BareWindow>()); }},
        {"show", [](Made& m) { ShowAndAwaitFrame(*m.windows.back()); }},
    };
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ','))
        parts.push_back(part);
    return parts;
}

// One process: runs the steps and prints "step ms rss hwm" for each.
int RunSequence(int argc, char** argv, const std::string& sequence)
{
    auto steps = Steps(argc, argv);
    Made made;
    double rss = StatusKiB("VmRSS:");
    double hwm = StatusKiB("VmHWM:");
    for (const std::string& name : Split(sequence)) {
        const auto step = steps.find(name);
        if (step == steps.end()) {
            std::fprintf(stderr, "startup_steps: unknown step %s\n", name.c_str());
            return 2;
        }
        const Clock::time_point start = Clock::now();
        step->second(made);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double nowRss = StatusKiB("VmRSS:");
        const double nowHwm = StatusKiB("VmHWM:");
        std::printf("%s %f %f %f\n", name.c_str(), ms, nowRss - rss, nowHwm - hwm);
        rss = nowRss;
        hwm = nowHwm;
    }
    std::printf("total-hwm 0 0 %f\n", hwm);
    std::fflush(stdout);
    std::_Exit(0); // the figures are out; tearing down would only cost time
}

struct Figures {
    std::vector<double> ms, rss, hwm;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--once")
        return RunSequence(argc, argv, argv[2]);
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_steps ROUNDS SEQUENCE...\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const std::vector<std::string> sequences(argv + 2, argv + argc);
    std::vector<std::map<std::string, Figures>> results(sequences.size());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < sequences.size(); ++i) {
            const size_t index = round % 2 ? sequences.size() - 1 - i : i;
            const std::string command = "'" + self + "' --once " + sequences[index];
            FILE* child = popen(command.c_str(), "r");
            char name[64];
            double ms = 0, rss = 0, hwm = 0;
            while (child && std::fscanf(child, "%63s %lf %lf %lf", name, &ms, &rss, &hwm) == 4) {
                Figures& figures = results[index][name];
                figures.ms.push_back(ms);
                figures.rss.push_back(rss);
                figures.hwm.push_back(hwm);
            }
            if (!child || pclose(child) != 0) {
                std::fprintf(stderr, "startup_steps: %s failed\n", sequences[index].c_str());
                return 1;
            }
        }
    }
    for (size_t i = 0; i < sequences.size(); ++i) {
        std::printf("== %s (medians of %d runs)\n", sequences[i].c_str(), rounds);
        std::vector<std::string> names = Split(sequences[i]);
        names.push_back("total-hwm");
        for (const std::string& name : names) {
            const Figures& f = results[i][name];
            std::printf("  %-12s %8.2f ms (IQR %.2f-%.2f)  VmRSS %+7.0f KiB  VmHWM %+7.0f KiB\n", name.c_str(),
                        SpreadOf(f.ms).median, SpreadOf(f.ms).lowQuartile, SpreadOf(f.ms).highQuartile,
                        SpreadOf(f.rss).median, SpreadOf(f.hwm).median);
        }
    }
    return 0;
}
