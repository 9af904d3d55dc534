#pragma once

#include <functional>

// Sounds the desktop's bell and returns at once. Every kind of `type` sounds
// the same: the desktop has only the one bell.
void MessageBeep(unsigned type);

// What the bell sounds with. `eventSound` starts the sound theme's bell and
// calls its argument, on any thread, when it cannot; then `xBell` rings the
// X bell instead, on the main thread.
struct BellOutputs {
    std::function<void(std::function<void()> unavailable)> eventSound;
    std::function<void()> xBell;
};

// Replaces the outputs, for tests; empty ones put the desktop's back.
void SetBellOutputs(BellOutputs outputs);
