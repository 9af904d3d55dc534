/*
 * Tells Qt's accessibility layer which role to give the speed button, label and image, and lets
 * assistive tools press the speed button. Once the factory is installed, Qt calls it with a class
 * name and an object when it needs an interface.
 */
#include "ControlAccessibility.h"

#include "TImage.h"
#include "TLabel.h"
#include "TSpeedButton.h"

#include <QAccessibleWidget>

namespace {

class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(TSpeedButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<TSpeedButton*>(widget())->PerformClick();
    }
};

// Qt's accessibility cache owns the interfaces a factory returns.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("TSpeedButton"))
        return new SpeedButtonAccessible(static_cast<TSpeedButton*>(object));
    if (className == QLatin1String("TLabel"))
        return new QAccessibleWidget(static_cast<TLabel*>(object), QAccessible::StaticText);
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(static_cast<TImage*>(object), QAccessible::Graphic);
    // Null lets Qt go on to other factories or its built-in interfaces.
    return nullptr;
}

} // namespace

void InstallControlAccessibility()
{
    QAccessible::installFactory(CreateInterface);
}
