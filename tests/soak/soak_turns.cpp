// Plays many guess turns through the real window and dialogs and checks that
// nothing piles up: the widgets and windows alive, the heap in use and the
// resident memory after the warm-up and at the end. Usage: soak_turns [turns]
#include "ScriptedTurns.h"

#include "controls/HandlerDispatch.h"
#include "desktop/ApplicationTitle.h"
#include "ErrorReports.h"
#include "Principale.h"
#include "PrivateDesktop.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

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
// memory grows by design there: only the bytes still allocated are judged.
constexpr bool kJudgeResident = false;
#else
constexpr bool kJudgeResident = true;
#endif

namespace {

constexpr int kDefaultTurns = 10000;
constexpr int kWarmUpTurns = 200;
// After the warm-up the heap in use stays within some 30 KiB (font and
// accessibility caches) whether 1,000 or 5,000 turns follow; a leak of a
// dialog a turn would add hundreds of KiB in a thousand.
constexpr long kMaxLiveHeapGrowthKiB = 128;
constexpr long kMaxResidentGrowthKiB = 1024;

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

struct Snapshot {
    qsizetype widgets = QApplication::allWidgets().size();
    qsizetype windows = QGuiApplication::allWindows().size();
    long liveHeap = LiveHeapKiB();
    long resident = ResidentKiB();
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

// Prints what was measured and what went wrong; true when nothing piled up.
bool Judge(int turns, const Snapshot& before, const Snapshot& after, double seconds)
{
    std::cout << "turns: " << turns << " in " << seconds << " s; after " << kWarmUpTurns
              << " turns and at the end:\n"
              << "widgets: " << before.widgets << " -> " << after.widgets << "\n"
              << "windows: " << before.windows << " -> " << after.windows << "\n"
              << "live heap: " << before.liveHeap << " KiB -> " << after.liveHeap << " KiB\n"
              << "VmRSS: " << before.resident << " KiB -> " << after.resident << " KiB\n";
    bool flat = true;
    const auto fail = [&flat](const char* what) {
        std::cerr << "FAILED: " << what << "\n";
        flat = false;
    };
    if (after.widgets != before.widgets)
        fail("widgets are left alive");
    if (after.windows != before.windows)
        fail("windows are left alive");
    if (after.liveHeap - before.liveHeap > kMaxLiveHeapGrowthKiB)
        fail("the heap in use grew");
    if (before.resident < 0 || after.resident < 0)
        fail("no VmRSS in /proc/self/status");
    else if (kJudgeResident && after.resident - before.resident > kMaxResidentGrowthKiB)
        fail("resident memory grew");
    return flat;
}

int Soak(TForm1& form, int turns)
{
    ScriptedTurns script(form);
    const auto start = std::chrono::steady_clock::now();
    if (!PlayTurns(script, 0, kWarmUpTurns))
        return 1;
    const Snapshot before;
    if (!PlayTurns(script, kWarmUpTurns, turns))
        return 1;
    const Snapshot after;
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
