#include "desktop/EventSound.h"
#include "desktop/MessageBeep.h"

#include <QApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Records what the bell asked of the sound theme and of the X bell.
class BeepOutputs : public ::testing::Test {
protected:
    // `soundPlays`: whether the sound theme's bell can be played.
    void Install(bool soundPlays)
    {
        SetBellOutputs({[this, soundPlays](std::function<void()> unavailable) {
                            ++eventSounds_;
                            // The answer comes from another thread, as the real one's does.
                            if (!soundPlays)
                                std::thread(unavailable).join();
                        },
                        [this] {
                            ++xBells_;
                            xBellOnMainThread_ = QThread::currentThread() == qApp->thread();
                        }});
    }
    void TearDown() override { SetBellOutputs({}); }

    int eventSounds_ = 0;
    int xBells_ = 0;
    bool xBellOnMainThread_ = false;
};

TEST_F(BeepOutputs, EveryKindPlaysTheSoundThemeBellAndNothingElse)
{
    Install(true);
    for (unsigned type : {0u, 0x10u, 0x30u, 0x40u, 0xFFFFFFFFu})
        MessageBeep(type);
    QCoreApplication::processEvents();
    EXPECT_EQ(eventSounds_, 5);
    EXPECT_EQ(xBells_, 0);
}

TEST_F(BeepOutputs, WithoutTheSoundThemeBellTheXBellRingsOnTheMainThread)
{
    Install(false);
    MessageBeep(0);
    EXPECT_EQ(eventSounds_, 1);
    // Rung from the event loop, never from inside the turn.
    EXPECT_EQ(xBells_, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return xBells_ == 1; }, 1000));
    EXPECT_TRUE(xBellOnMainThread_);
}

// libcanberra itself, with no sound server to reach (the test run's
// environment forces its PulseAudio driver onto a socket that does not exist).
TEST(EventSound, ReportsFromAnotherThreadWhenNoSoundCanBePlayed)
{
    std::atomic<bool> unavailable = false;
    std::atomic<bool> onCallerThread = false;
    const auto caller = std::this_thread::get_id();
    PlayEventSound("bell", [&] {
        onCallerThread = std::this_thread::get_id() == caller;
        unavailable = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return unavailable.load(); }, 5000));
    EXPECT_FALSE(onCallerThread);
}

} // namespace
