// Plays many guess turns through the real window and dialogs and checks that
// nothing piles up: the widgets and windows alive, the heap in use and the
// resident memory after the warm-up and at the end, and the heap's growth
// turn by turn; and that Qt prints nothing unexpected. Usage: soak_turns [turns]
#include "ScriptedTurns.h"

#include "controls/HandlerDispatch.h"
#include "desktop/ApplicationTitle.h"
#include "ErrorReports.h"
#include "Principale.h"
#include "PrivateDesktop.h"
#include "QtMessageCheck.h"

#include <QApplication>
#include <QPixmapCache>
#include <QRunnable>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QWindow>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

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
// After the warm-up the heap in use is read every so many turns, and the
// growth a turn is the slope of the straight line fitted through those
// readings. With the heap settled before each reading (SettleHeap) a healthy
// run's slope stays within 0.1 byte a turn either way in both builds, on a
// machine under load; 50 bytes kept each turn make the slope 50 or more.
constexpr int kTurnsBetweenReadings = 50;
constexpr double kMaxLiveHeapBytesPerTurn = 16;
// The whole growth after the warm-up, as a bound for the longer runs too: a
// leak of a dialog a turn would add hundreds of KiB in a thousand.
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

// Bytes handed out by malloc and not yet freed. glibc's malloc counts the
// blocks each thread keeps for reuse (its tcache) as handed out, and they
// come and go by kilobytes: the soak runs with that cache turned off.
long LiveHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long>(mallinfo2().uordblks);
#endif
}

// The sounds play on the thread pool's threads. The pool starts one more
// thread, some 10 KiB of heap, whenever a sound comes while the others still
// play, and ends it after 30 s idle: under load the sanitizer build went from
// 3 to 8 pool threads in mid-run, 43 KiB more, and read 66 bytes a turn.
// Ending the threads before each reading does not settle it: a thread is
// still being torn down after QThread::wait() has returned, and meanwhile the
// sanitizer's count read up to 70 KiB more than the blocks it held. So the
// soak plays its sounds on one thread that lives for the whole run, and
// before each reading lets the sounds queued before it finish.
class SoundThread {
public:
    SoundThread()
    {
        QThreadPool& pool = *QThreadPool::globalInstance();
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(-1);
        marker_->setAutoDelete(false);
    }

    void FinishQueuedSounds()
    {
        QThreadPool::globalInstance()->start(marker_.get());
        reached_.acquire();
    }

private:
    QSemaphore reached_;
    const std::unique_ptr<QRunnable> marker_{QRunnable::create([this] { reached_.release(); })};
};

// What lets go of memory on a clock of its own is let go of before the heap
// is read: the objects the last turn deleted later, the sounds still queued,
// and Qt's pixmap cache, which Qt empties 10 to 30 s apart, a step of some
// 17 KiB in mid-run.
void SettleHeap(SoundThread& sounds)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sounds.FinishQueuedSounds();
    QPixmapCache::clear();
}

// False, with the reason, when malloc's own count would not hold still.
bool HeapCountHoldsStill()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    if (qEnvironmentVariable("GLIBC_TUNABLES").contains(QLatin1String("glibc.malloc.tcache_count=0")))
        return true;
    std::cerr << "soak_turns: run with GLIBC_TUNABLES=glibc.malloc.tcache_count=0, which its CTest entries set:"
                 " the heap is measured without malloc's per-thread cache\n";
    return false;
#endif
}

struct Snapshot {
    qsizetype widgets = QApplication::allWidgets().size();
    qsizetype windows = QGuiApplication::allWindows().size();
    long liveHeap = LiveHeapBytes() / 1024;
    long resident = ResidentKiB();
};

// The heap in use, read every kTurnsBetweenReadings turns after the warm-up;
// made before the warm-up, so that the sound thread starts in it. Room for
// the readings is made before the first, so that their own growth is not
// read.
struct HeapReadings {
    SoundThread sounds;
    std::vector<double> turns;
    std::vector<double> bytes;

    explicit HeapReadings(std::size_t count)
    {
        turns.reserve(count);
        bytes.reserve(count);
    }

    void Read(int turn)
    {
        SettleHeap(sounds);
        turns.push_back(turn);
        bytes.push_back(static_cast<double>(LiveHeapBytes()));
    }

    // The least-squares slope through the readings, in bytes a turn.
    double BytesPerTurn() const
    {
        const double n = static_cast<double>(turns.size());
        const double meanTurn = std::accumulate(turns.begin(), turns.end(), 0.0) / n;
        const double meanBytes = std::accumulate(bytes.begin(), bytes.end(), 0.0) / n;
        double covariance = 0, variance = 0;
        for (std::size_t i = 0; i < turns.size(); ++i) {
            covariance += (turns[i] - meanTurn) * (bytes[i] - meanBytes);
            variance += (turns[i] - meanTurn) * (turns[i] - meanTurn);
        }
        return covariance / variance;
    }
};

// The turns asked for, or 0 when the argument is not a count of at least
// two readings after the warm-up.
int TurnsFrom(int argc, char** argv)
{
    if (argc < 2)
        return kDefaultTurns;
    const int turns = std::atoi(argv[1]);
    return turns >= kWarmUpTurns + 2 * kTurnsBetweenReadings ? turns : 0;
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
bool Judge(int turns, const Snapshot& before, const Snapshot& after, const HeapReadings& heap, double seconds)
{
    const double bytesPerTurn = heap.BytesPerTurn();
    std::cout << "turns: " << turns << " in " << seconds << " s; after " << kWarmUpTurns
              << " turns and at the end:\n"
              << "widgets: " << before.widgets << " -> " << after.widgets << "\n"
              << "windows: " << before.windows << " -> " << after.windows << "\n"
              << "live heap: " << before.liveHeap << " KiB -> " << after.liveHeap << " KiB, "
              << bytesPerTurn << " bytes a turn over " << heap.turns.size() << " readings\n"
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
    if (bytesPerTurn > kMaxLiveHeapBytesPerTurn)
        fail("the heap in use grows turn by turn");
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
    HeapReadings heap(static_cast<std::size_t>((turns - kWarmUpTurns) / kTurnsBetweenReadings + 2));
    const auto start = std::chrono::steady_clock::now();
    if (!PlayTurns(script, 0, kWarmUpTurns))
        return 1;
    heap.Read(kWarmUpTurns);
    const Snapshot before;
    for (int turn = kWarmUpTurns; turn < turns; turn += kTurnsBetweenReadings) {
        const int to = std::min(turn + kTurnsBetweenReadings, turns);
        if (!PlayTurns(script, turn, to))
            return 1;
        heap.Read(to);
    }
    const Snapshot after;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return Judge(turns, before, after, heap, elapsed.count()) ? 0 : 1;
}

// Shows the game's window and plays `turns` turns in it; the exit status.
int ShowAndSoak(int turns)
{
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

} // namespace

int main(int argc, char** argv)
{
    UsePrivateDesktop();
    const QtMessageCheck messages;
    int result = 0;
    {
        QApplication app(argc, argv);
        const int turns = TurnsFrom(argc, argv);
        if (!HeapCountHoldsStill())
            return 2;
        if (turns == 0) {
            std::cerr << "usage: soak_turns [turns, at least " << kWarmUpTurns + 2 * kTurnsBetweenReadings << "]\n";
            return 2;
        }
        result = ShowAndSoak(turns);
    }
    return QtMessageCheck::Judged(result);
}
