/*
 * Applies one Enter rule at two points: a focused button hands its key presses to PressOnEnter,
 * and a filter on the dialog handles the Enter its focused widget leaves. An Enter ignored by the
 * button travels up to the dialog, where the filter finds the same modifiers held and swallows it
 * without a click.
 */
#include "controls/EnterKey.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace {

bool IsEnter(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool HoldsShiftCtrlOrAlt(const QKeyEvent& event)
{
    // Enter on the keypad carries KeypadModifier, which is left out here and so does not count as
    // held.
    return (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
}

// Takes the Enter that reaches the dialog, which no focused button pressed,
// and presses the default button by the rule.
class EnterRuleFilter : public QObject {
public:
    explicit EnterRuleFilter(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !IsEnter(static_cast<const QKeyEvent&>(*event)))
            return false;
        if (!HoldsShiftCtrlOrAlt(static_cast<const QKeyEvent&>(*event)))
            if (QPushButton* button = DefaultButton())
                button->click();
        // Stops Enter even when nothing was pressed, so that QDialog's own key handling does not
        // see it.
        return true;
    }

private:
    QPushButton* DefaultButton() const
    {
        for (QPushButton* button : dialog_.findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible() && button->isEnabled())
                return button;
        return nullptr;
    }

    QDialog& dialog_;
};

} // namespace

bool PressOnEnter(QAbstractButton& button, QKeyEvent& event)
{
    if (!IsEnter(event))
        return false;
    if (HoldsShiftCtrlOrAlt(event))
        event.ignore();
    else
        button.click();
    return true;
}

void KeepEnterRule(QDialog& dialog)
{
    dialog.installEventFilter(new EnterRuleFilter(dialog)); // owned by the dialog
}
