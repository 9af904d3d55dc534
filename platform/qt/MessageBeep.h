#pragma once

// Sounds the desktop's bell and returns at once. Every kind of `type` sounds
// the same: the desktop has only the one bell.
void MessageBeep(unsigned type);
