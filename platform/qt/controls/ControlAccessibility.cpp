/*
 * Qt asks the installed factory for an interface by class name; the factory looks the name up
 * among the stored classes and wraps the widget with the role found there. For a button role, the
 * wrapper turns a press by assistive technology into PerformClick.
 */
#include "controls/ControlAccessibility.h"

#include "controls/StoredClasses.h"
#include "controls/TControl.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// A window-less control as its class describes it; one shown as a button
// can be pressed.
class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* widget, QAccessible::Role role, TControl& control)
        : QAccessibleWidget(widget, role), control_(control)
    {
    }

    QStringList actionNames() const override
    {
        return IsButton() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (IsButton() && action == pressAction())
            control_.PerformClick();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    bool IsButton() const { return role() == QAccessible::Button; }

    // Widget and control are bases of one object, so the reference lasts as long as the widget.
    TControl& control_;
};

// Qt's accessibility cache owns the interfaces a factory returns.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    const ControlClass* controlClass = FindControlClass(className);
    // Null leaves the object to Qt's other factories: TButton registers NoRole and so keeps Qt's
    // own interface for a push button.
    if (!controlClass || controlClass->accessibleRole == QAccessible::NoRole || !object->isWidgetType())
        return nullptr;
    return new ControlAccessible(static_cast<QWidget*>(object), controlClass->accessibleRole,
                                 controlClass->controlOf(*object));
}

} // namespace

void InstallControlAccessibility()
{
    QAccessible::installFactory(CreateInterface);
}
