/*
 * Rings the desktop's bell through Qt, whatever kind is asked for.
 */
#include "MessageBeep.h"

#include <QApplication>

void MessageBeep(unsigned /*type*/)
{
    QApplication::beep();
}
