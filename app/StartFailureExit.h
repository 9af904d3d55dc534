#pragma once

#include <QtGlobal>

// While it lives, a fatal message from Qt (no display to reach, no platform
// plugin that loads) ends the program with status 1 once Qt has printed it,
// as every other failure to start does, instead of the abort signal and a
// core dump. Qt's last words there suggest reinstalling the program, which
// is the wrong advice when there is only no display: the program's own line
// comes last and says which display it found or missed. Held while the
// application object is made.
class StartFailureExit {
public:
    // `programPath` names the program in its line; it must outlive this.
    explicit StartFailureExit(const char* programPath);
    ~StartFailureExit();
    StartFailureExit(const StartFailureExit&) = delete;
    StartFailureExit& operator=(const StartFailureExit&) = delete;

    // Qt's own handling again, from now on.
    void Release();

private:
    bool released_ = false;
};
