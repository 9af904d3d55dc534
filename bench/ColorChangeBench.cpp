// Time from a background colour change to its repainted frame on the X
// server, for the game's window, its stock-widget peer and a bare window,
// all shown at once on the display given by $DISPLAY (run it on Xvfb, with a
// session bus, as bench/run.sh does).
//
//   colour_change_bench [ROUNDS]
//
// Each round changes the colour of every window once, in an order that
// alternates between rounds. The clock starts just before the change (the
// game: TForm1::SetColor, as a guess turn does it; the others: their
// palette, as a Qt developer would) and stops when a pixel of the window's
// background, read back from the server over a connection of our own, has
// the new colour: the frame has been painted, flushed and drawn.

#include "PeerWindow.h"
#include "Principale.h"
#include "Spread.h"

#include <QApplication>
#include <QColor>
#include <QWindow>

#include "ServerPixel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Subject {
    std::string name;
    QWidget* window;
    std::function<void(const QColor&)> setColor;
    std::vector<double> microseconds;
};

// The colours a guess turn may give, each unlike the one before.
const QColor kColors[] = {QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0x80, 0x00),
                           QColor(0x00, 0x00, 0xFF)};

// Runs Qt's event loop until the server shows `colour` at the window's corner.
bool AwaitColor(Display* display, QWidget& window, const QColor& color)
{
    const unsigned long wanted = color.rgb() & 0xFFFFFF;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    while (ServerPixel(display, window.winId()) != wanted) {
        QApplication::processEvents(QEventLoop::AllEvents);
        if (Clock::now() > deadline)
            return false;
    }
    return true;
}

void Settle()
{
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(20);
    while (Clock::now() < until)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool ShowAndExpose(QWidget& window)
{
    window.show();
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && Clock::now() < deadline)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    Settle();
    return window.windowHandle() && window.windowHandle()->isExposed();
}

TColor ToTColor(const QColor& color)
{
    return TColor(color.red()) | TColor(color.green()) << 8 | TColor(color.blue()) << 16;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 40;
    QApplication application(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "color_change_bench: no X display\n");
        return 1;
    }

    TForm1* reference = nullptr;
    TForm1 game(reference);
    game.ShowDesigned(Qt::WindowNoState);
    PeerWindow peer;
    peer.move(780, 0);
    BareWindow bare;
    bare.move(780, 500);
    std::vector<Subject> subjects = {
        {"trambello", &game, [&](const QColor& c) { game.SetColor(ToTColor(c)); }, {}},
        {"peer_window", &peer, [&](const QColor& c) { peer.SetBackground(c); }, {}},
        {"bare_window", &bare, [&](const QColor& c) { bare.SetBackground(c); }, {}},
    };
    for (Subject& subject : subjects) {
        if (!ShowAndExpose(*subject.window)) {
            std::fprintf(stderr, "color_change_bench: %s was not exposed\n", subject.name.c_str());
            return 1;
        }
    }

    // Round 0 warms up caches (glyphs, palettes) and is not counted.
    for (int round = 0; round <= rounds; ++round) {
        const QColor& color = kColors[round % std::size(kColors)];
        for (size_t i = 0; i < subjects.size(); ++i) {
            Subject& subject = subjects[round % 2 ? subjects.size() - 1 - i : i];
            const Clock::time_point start = Clock::now();
            subject.setColor(color);
            if (!AwaitColor(display, *subject.window, color)) {
                std::fprintf(stderr, "color_change_bench: %s never showed the colour\n", subject.name.c_str());
                return 1;
            }
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            if (round > 0)
                subject.microseconds.push_back(us);
            Settle();
        }
    }
    XCloseDisplay(display);

    std::vector<Spread> spreads;
    for (const Subject& subject : subjects) {
        spreads.push_back(SpreadOf(subject.microseconds));
        std::printf("%-12s colour change to frame, us: ", subject.name.c_str());
        PrintSpread(spreads.back(), 0);
        std::printf("\n");
    }
    std::printf("trambello / peer_window: %.2f, trambello / bare_window: %.2f\n",
                spreads[0].median / spreads[1].median, spreads[0].median / spreads[2].median);
    return 0;
}
