// Plays many guess turns through the real window and dialogs and checks that
// the program's memory stays flat. Usage: soak_turns [turns]
#include "ScriptedTurns.h"

#include "controls/HandlerDispatch.h"
#include "desktop/ApplicationTitle.h"
#include "ErrorReports.h"
#include "Principale.h"
#include "PrivateDesktop.h"

#include <QApplication>
#include <QTest>

#include <malloc.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC installs no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

// The sanitizer's allocator holds freed blocks in quarantine, so resident
// memory grows by design there: the bytes still allocated are judged instead.
constexpr bool kJudgeLiveHeap = true;
#else
constexpr bool kJudgeLiveHeap = false;
#endif

namespace {

constexpr int kDefaultTurns = 10000;
constexpr int kWarmUpTurns = 200;
constexpr long kMaxGrowthKiB = 1024;

// Resident memory in KiB, as the kernel counts it.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// Bytes handed out by malloc and not yet freed, in KiB.
long LiveHeapKiB()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

struct Memory {
    long resident = ResidentKiB();
    long liveHeap = LiveHeapKiB();
};

// The turns asked for, or 0 when the argument is not a count above the warm-up.
int TurnsFrom(int argc, char** argv)
{
    if (argc < 2)
        return kDefaultTurns;
    const int turns = std::atoi(argv[1]);
    return turns > kWarmUpTurns ? turns : 0;
}

// Plays turns [from, to); false at the first turn that went wrong.
bool PlayTurns(ScriptedTurns& script, int from, int to)
{
    for (int turn = from; turn < to; ++turn) {
        if (!script.Play(turn))
            return false;
    }
    return true;
}

// Prints what was measured; true when the memory stayed within bounds.
bool Judge(int turns, const Memory& before, const Memory& after, double seconds)
{
    std::cout << "turns: " << turns << " in " << seconds << " s\n"
              << "VmRSS after " << kWarmUpTurns << " turns: " << before.resident << " KiB\n"
              << "VmRSS after " << turns << " turns: " << after.resident << " KiB\n"
              << "growth: " << after.resident - before.resident << " KiB\n"
              << "live heap: " << before.liveHeap << " KiB -> " << after.liveHeap << " KiB\n";
    if (before.resident < 0 || after.resident < 0) {
        std::cerr << "no VmRSS in /proc/self/status\n";
        return false;
    }
    const long growth = kJudgeLiveHeap ? after.liveHeap - before.liveHeap : after.resident - before.resident;
    return growth < kMaxGrowthKiB;
}

int Soak(TForm1& form, int turns)
{
    ScriptedTurns script(form);
    const auto start = std::chrono::steady_clock::now();
    if (!PlayTurns(script, 0, kWarmUpTurns))
        return 1;
    const Memory before;
    if (!PlayTurns(script, kWarmUpTurns, turns))
        return 1;
    const Memory after;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return Judge(turns, before, after, elapsed.count()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    UsePrivateDesktop();
    QApplication app(argc, argv);
    const int turns = TurnsFrom(argc, argv);
    if (turns == 0) {
        std::cerr << "usage: soak_turns [turns, more than " << kWarmUpTurns << "]\n";
        return 2;
    }
    SetApplicationTitle(QStringLiteral("trambello"));
    SetErrorReport(ReportActionError);
    TForm1* reference = nullptr;
    TForm1 form(reference);
    form.ShowDesigned(Qt::WindowNoState);
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::cerr << "the window never showed\n";
        return 2;
    }
    const int result = Soak(form, turns);
    SetErrorReport({});
    return result;
}
