#pragma once

// Gives a test program that runs the window in-process a desktop of its own,
// whatever the caller's environment holds: Qt's offscreen platform (with the
// platform options given), a fresh home and runtime folder that go at exit,
// no display, and a session bus and sound server that are named but absent,
// so that nothing is started on demand to make up for them. Call it first in
// main(), before the application object exists.
void UsePrivateDesktop(const char* offscreenOptions = "");
