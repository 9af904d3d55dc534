#pragma once

#include "controls/PropertyTable.h"

#include <QAccessible>
#include <QStringView>

class QWidget;
class TControl;

// What a window definition may hold about one class of control.
struct ControlClass {
    const char* name;
    // A new control of the class, owned by `parent`.
    TControl& (*create)(QWidget& parent);
    // The control behind a widget of the class.
    TControl& (*controlOf)(QObject& widget);
    // The role assistive technology is told; NoRole keeps Qt's own description.
    QAccessible::Role accessibleRole;
    // Whether the keyboard visits it: such controls stack above the others
    // and take the focus in their tab order.
    bool takesFocus;
    PropertyTable<TControl> properties;
};

// The control class of that name, or null.
const ControlClass* FindControlClass(QStringView name);

// The properties a definition may set inside a font.
const PropertyTable<TFont>& FontProperties();
