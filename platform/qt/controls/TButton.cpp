/*
 * Joins a QPushButton to the behaviour all controls share: Qt's clicked signal leads to
 * PerformClick and so to the stored handler. The default mark is set when the button gains the
 * focus and cleared when it loses it.
 */
#include "controls/TButton.h"

#include "controls/EnterKey.h"
#include "controls/StoredClasses.h"

#include <QKeyEvent>

namespace {

// What a definition may set on a button beyond what every control has.
const StoredClass<TButton> kStoredClass(QAccessible::NoRole, {
    CaptionProperty(),
    {"TabOrder", ControlProperty::Integer{&TControl::SetTabOrder}},
    {"TabStop", ControlProperty::Boolean{OwnSetter(&TButton::SetTabStop)}},
});

} // namespace

TButton::TButton(QWidget* parent) : QPushButton(parent), TControl(clBtnFace, true)
{
    setFocusPolicy(Qt::StrongFocus);
    // Buttons in a dialog are auto-default unless told otherwise, which would let QDialog move the
    // default mark by itself.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { PerformClick(); });
}

void TButton::SetTabStop(bool tabStop)
{
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
}

void TButton::CaptionChanged()
{
    setText(Caption());
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // QPushButton clicks a default button on Enter whatever modifiers are held, so Enter must not
    // reach the base class.
    if (PressOnEnter(*this, *event))
        return;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void TButton::focusInEvent(QFocusEvent* event)
{
    setDefault(true);
    QPushButton::focusInEvent(event);
}

void TButton::focusOutEvent(QFocusEvent* event)
{
    setDefault(false);
    QPushButton::focusOutEvent(event);
}
