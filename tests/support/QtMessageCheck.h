#pragma once

#include <QtGlobal>

// Judges what Qt prints in a test program, as the end-to-end tests judge
// what the program prints: a warning or critical message that the
// allow-list (QtMessageCheck.cpp, each entry with why) does not name fails
// the GoogleTest test that is running, and is counted; Qt prints it as
// before. Make one first in main(), before the application object, and
// return Judged(status) once the application object has gone, so that a
// message outside any test fails the program too.
class QtMessageCheck {
public:
    QtMessageCheck();
    ~QtMessageCheck();
    QtMessageCheck(const QtMessageCheck&) = delete;
    QtMessageCheck& operator=(const QtMessageCheck&) = delete;

    // `status`, or 1 when an unexpected message came, said on standard error.
    static int Judged(int status);

private:
    QtMessageHandler previous_;
};
