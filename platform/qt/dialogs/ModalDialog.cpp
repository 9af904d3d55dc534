/*
 * An answer to a visible dialog takes effect only when AfterLastFrameShown calls back; until then
 * further answers and input are dropped.
 */
#include "dialogs/ModalDialog.h"

#include "desktop/WaylandFrameWait.h"

#include <QEvent>
#include <QWindow>

void ModalDialog::done(int result)
{
    if (answered_)
        return; // the first answer holds
    QWindow* window = windowHandle();
    if (!window || !isVisible()) {
        QDialog::done(result);
        return;
    }
    answered_ = true;
    window->installEventFilter(this);
    AfterLastFrameShown(*window, [this, result] {
        // Cleared first, so the dialog can be answered again if reshown.
        answered_ = false;
        QDialog::done(result);
    });
}

bool ModalDialog::eventFilter(QObject* watched, QEvent* event)
{
    return answered_ && watched == windowHandle() && event->isInputEvent();
}
