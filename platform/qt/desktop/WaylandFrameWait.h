#pragma once

#include <functional>

class QWindow;

// On Wayland, makes every window of the program wait, as it is hidden or
// closed, for the frame the compositor still owes it.
//
// Qt's wayland platform hands a window's frame callbacks to a thread of its
// own; in Qt 6.4 that thread takes the window's frame lock and posts to the
// window while the window may be going on the main thread: a window closed
// just after a repaint (a click's pressed look, then the click closing it)
// was destroyed with its lock held ("QMutex: destroying locked mutex"), or
// the thread then worked on what was freed, which hung or crashed the game.
// Waiting for the owed frame with Qt's own frame wait, under that lock,
// leaves the thread nothing of the window to touch when it goes.
//
// A window that goes while the player goes on (a dialog) waits without
// stopping the program instead: `AfterLastFrameShown` below.
void WaitForOwedFramesOnHiding();

// Runs `then` once the compositor has shown the last frame drawn into
// `window`, or after a second at most, while the program goes on answering
// (screen readers ask it things as a dialog closes); at once off Wayland.
// Meanwhile the window draws nothing more: it is about to go, and a frame
// drawn now would be owed in turn.
void AfterLastFrameShown(QWindow& window, std::function<void()> then);
