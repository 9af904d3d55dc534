#include "DialogAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

DialogAnswerer::DialogAnswerer(Handler answer, Handler leftOpen)
    : answer_(std::move(answer)), leftOpen_(std::move(leftOpen))
{
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
    timer_.start(1);
}

void DialogAnswerer::Poll()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog == current_ || !dialog->isVisible())
        return;
    current_ = dialog;
    // Keys go to the active window's focus widget: wait until the dialog has
    // it. Not qWaitForWindowActive: Qt counts a dialog active as soon as the
    // window it belongs to is.
    (void)QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); });
    answer_(*dialog);
    if (current_ && current_->isVisible()) {
        leftOpen_(*current_);
        current_->reject();
    }
}
