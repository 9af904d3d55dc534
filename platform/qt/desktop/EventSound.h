#pragma once

#include <functional>

// Starts the desktop sound theme's sound for `eventId` (for example "bell")
// through libcanberra, which honours the sound theme and goes through the
// sound server (PulseAudio or PipeWire). The work runs on a thread of the
// pool so that the caller never waits; when there is no sound to play or
// nothing to play it on, `unavailable` is called on that thread.
void PlayEventSound(const char* eventId, std::function<void()> unavailable);
