/*
 * Makes a fixed-size push button that leaves Enter with Shift, Ctrl or Alt to its parent.
 */
#include "DialogButton.h"

#include <QKeyEvent>

namespace {

constexpr QSize kButtonSize(75, 25);

bool IsEnter(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool HoldsModifier(const QKeyEvent& event)
{
    return (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
}

} // namespace

DialogButton::DialogButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setFixedSize(kButtonSize);
}

void DialogButton::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(*event) && HoldsModifier(*event)) {
        // An ignored key event goes on to the parent widget; the return keeps QPushButton from
        // clicking on it.
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}
