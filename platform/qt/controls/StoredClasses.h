#pragma once

#include "controls/PropertyTable.h"

#include <QAccessible>
#include <QObject>
#include <QStringView>

#include <type_traits>
#include <utility>
#include <vector>

class QWidget;
class TControl;

using ControlProperty = Property<TControl>;

// What a window definition may hold about one class of control.
struct ControlClass {
    // The class's own, whose name a definition gives.
    const QMetaObject* metaObject;
    // A new control of the class, owned by `parent`.
    TControl& (*create)(QWidget& parent);
    // The control behind a widget of the class.
    TControl& (*controlOf)(QObject& widget);
    // The role assistive technology is told; NoRole keeps Qt's own description.
    QAccessible::Role accessibleRole;
    // What every control has, then the class's own, in the order they are set.
    PropertyTable<TControl> properties;
};

// The control class of that name, or null.
const ControlClass* FindControlClass(QStringView name);

// The names of every class a definition may name, in no particular order.
std::vector<const char*> ControlClassNames();

// Adds a class to those found by name, with the properties every control has
// before its own. StoredClass below is how a class calls it. A name added
// twice throws std::logic_error: which of the two a definition got would
// depend on the order the linker put them in. The classes are added before
// main(), so the program stops at once with the message.
void AddControlClass(ControlClass controlClass);

// Makes a class of control one that a window definition may name. Each class
// does it once, at namespace scope in its own source file, with the
// properties it adds to those every control has:
//
//     const StoredClass<TLabel> kStoredClass(QAccessible::StaticText, {CaptionProperty()});
//
// A definition names the class as Qt's meta-object does, and the
// accessibility factory is asked by that name too: a class without its own
// Q_OBJECT would pass under its base's name, so it does not compile.
template <class Control>
class StoredClass {
    static_assert(std::is_base_of_v<TControl, Control> && std::is_base_of_v<QObject, Control>,
                  "a stored class is a control and a QObject");
    static_assert(QtPrivate::HasQ_OBJECT_Macro<Control>::Value,
                  "a stored class declares Q_OBJECT: a definition names it by its meta-object");

public:
    StoredClass(QAccessible::Role accessibleRole, PropertyTable<TControl> ownProperties)
    {
        AddControlClass({&Control::staticMetaObject, &Create, &ControlOf, accessibleRole, std::move(ownProperties)});
    }

private:
    static TControl& Create(QWidget& parent) { return *new Control(&parent); } // owned by its parent widget
    static TControl& ControlOf(QObject& widget) { return static_cast<Control&>(widget); }
};

// The caption, for the classes that show one.
ControlProperty CaptionProperty();

// A setter of `Control`'s own, for a row of its properties.
template <class Control, class Value>
ControlProperty::Setter<Value> OwnSetter(void (Control::*set)(Value))
{
    return [set](TControl& control, Value value) { (static_cast<Control&>(control).*set)(value); };
}

// The properties a definition may set inside a font.
const PropertyTable<TFont>& FontProperties();
