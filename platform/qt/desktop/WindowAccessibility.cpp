/*
 * Qt asks the installed factory for an accessible interface by class name, and the factory gives a
 * form or a marked dialog its own role.
 */
#include "desktop/WindowAccessibility.h"

#include <QAccessibleWidget>
#include <QDialog>

namespace {

const char* const kAlertProperty = "trambelloAlert";

// Qt's accessibility cache owns the interfaces a factory returns.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("TForm"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("QDialog") && object->property(kAlertProperty).toBool())
        return new QAccessibleWidget(static_cast<QDialog*>(object), QAccessible::AlertMessage);
    // Null passes the object on, so an unmarked QDialog gets the interface Qt would give it
    // anyway.
    return nullptr;
}

} // namespace

void InstallWindowAccessibility()
{
    QAccessible::installFactory(CreateInterface);
}

void MarkAsAlert(QDialog& box)
{
    box.setProperty(kAlertProperty, true);
}
