/*
 * Keeps the register that ties a class name to how its control is made, found behind a widget,
 * described and filled from stored properties. StoredClass objects add their classes during static
 * initialisation, and lookups by name follow. A pointer from FindControlClass stays valid only
 * while no further class is added, since the vector may move its elements.
 */
#include "controls/StoredClasses.h"

#include "controls/ReadErrors.h"
#include "controls/TControl.h"

#include <QWidget>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using FontProperty = Property<TFont>;

// Filled before main() by each class's StoredClass: in no particular order,
// as the classes are found by name.
std::vector<ControlClass>& Classes()
{
    // A local static is built at the first call, so a registration in another source file finds
    // the vector ready whatever order the files are initialised in.
    static std::vector<ControlClass> classes;
    return classes;
}

// One side of a control's place and size.
ControlProperty::Integer Geometry(void (QRect::*set)(int))
{
    return {[set](TControl& control, int value) {
        // Starts from the current rectangle, so each row changes one value and keeps the others:
        // moveLeft(10) on a rectangle at 0 with width 50 keeps the width, and setWidth keeps the
        // left edge.
        QRect geometry = control.Widget().geometry();
        (geometry.*set)(value);
        control.Widget().setGeometry(geometry);
    }};
}

// What every control class has, in the order they are set: Color before
// ParentColor, so that a definition storing both gets what ParentColor says.
PropertyTable<TControl> CommonProperties()
{
    // SetColor switches parentColor_ off, and a ParentColor of true set afterwards switches it on
    // again; in the reverse order Color would undo it.
    return {
        {"Left", Geometry(&QRect::moveLeft)},
        {"Top", Geometry(&QRect::moveTop)},
        {"Width", Geometry(&QRect::setWidth)},
        {"Height", Geometry(&QRect::setHeight)},
        {"Font", ControlProperty::Font{&TControl::Font, &TControl::SetFont}},
        {"Color", ControlProperty::Color{&TControl::SetColor}},
        {"ParentColor", ControlProperty::Boolean{&TControl::SetParentColor}},
        {"OnClick", ControlProperty::Event{[](TControl& c, const TNotifyEvent& e) { c.OnClick = e; }}},
    };
}

} // namespace

const ControlClass* FindControlClass(QStringView name)
{
    for (const ControlClass& controlClass : Classes())
        if (name == QLatin1String(controlClass.metaObject->className()))
            return &controlClass;
    return nullptr;
}

std::vector<const char*> ControlClassNames()
{
    std::vector<const char*> names;
    for (const ControlClass& controlClass : Classes())
        names.push_back(controlClass.metaObject->className());
    return names;
}

void AddControlClass(ControlClass controlClass)
{
    const char* name = controlClass.metaObject->className();
    for (const char* known : ControlClassNames())
        if (std::strcmp(known, name) == 0)
            throw std::logic_error(std::string("the control class ") + name + " is registered twice");
    PropertyTable<TControl> properties = CommonProperties();
    properties.insert(properties.end(), controlClass.properties.begin(), controlClass.properties.end());
    controlClass.properties = std::move(properties);
    Classes().push_back(std::move(controlClass));
}

ControlProperty CaptionProperty()
{
    return {"Caption", ControlProperty::String{&TControl::SetCaption}};
}

const PropertyTable<TFont>& FontProperties()
{
    enum Style { fsBold = 1, fsItalic = 2 };
    static const PropertyTable<TFont> properties = {
        {"Name", FontProperty::String{[](TFont& f, const QString& v) { f.Name = v; }}},
        {"Height", FontProperty::Integer{[](TFont& f, int v) { f.Height = v; }}},
        {"Style", FontProperty::Set{{{"fsBold", fsBold}, {"fsItalic", fsItalic}},
                                    [](TFont& f, int v) {
                                        // Both flags are written each time: a list holding only
                                        // fsItalic arrives as 2, which sets Italic and clears
                                        // Bold.
                                        f.Bold = (v & fsBold) != 0;
                                        f.Italic = (v & fsItalic) != 0;
                                    }}},
        {"Color", FontProperty::Color{[](TFont& f, TColor v) { f.Color = v; }}},
        // Text is Unicode throughout: the character set changes nothing.
        {"Charset", FontProperty::Enumeration{{{"DEFAULT_CHARSET", 0}, {"ANSI_CHARSET", 0}}, [](TFont&, int) {}}},
    };
    return properties;
}

void RejectValue()
{
    throw EReadError("Invalid property value");
}
