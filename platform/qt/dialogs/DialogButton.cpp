/*
 * Fixes the button's size and offers each key press to PressOnEnter first, leaving QPushButton
 * only those it declines.
 */
#include "dialogs/DialogButton.h"

#include "controls/EnterKey.h"

#include <QKeyEvent>

namespace {

constexpr QSize kButtonSize(75, 25);

} // namespace

DialogButton::DialogButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setFixedSize(kButtonSize);
}

void DialogButton::keyPressEvent(QKeyEvent* event)
{
    if (!PressOnEnter(*this, *event))
        QPushButton::keyPressEvent(event);
}
