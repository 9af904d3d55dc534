#include "controls/StoredClasses.h"

#include "controls/ReadErrors.h"
#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TSpeedButton.h"

#include <vector>

// Every class a window definition may name, and every property it may set:
// a new property or control class is one more row here.

namespace {

using ControlProperty = Property<TControl>;
using FontProperty = Property<TFont>;

template <class Control>
TControl& Create(QWidget& parent)
{
    return *new Control(&parent); // owned by its parent widget
}

template <class Control>
TControl& ControlOf(QObject& widget)
{
    return static_cast<Control&>(widget);
}

// A setter of `Control`'s own, for a row of the control tables.
template <class Control, class Value>
ControlProperty::Setter<Value> On(void (Control::*set)(Value))
{
    return [set](TControl& control, Value value) { (static_cast<Control&>(control).*set)(value); };
}

// One side of a control's place and size.
ControlProperty::Integer Geometry(void (QRect::*set)(int))
{
    return {[set](TControl& control, int value) {
        QRect geometry = control.Widget().geometry();
        (geometry.*set)(value);
        control.Widget().setGeometry(geometry);
    }};
}

// What every control class has.
PropertyTable<TControl> CommonProperties()
{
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

PropertyTable<TControl> CommonPlus(std::initializer_list<ControlProperty> own)
{
    PropertyTable<TControl> properties = CommonProperties();
    properties.insert(properties.end(), own);
    return properties;
}

const ControlProperty kCaption{"Caption", ControlProperty::String{&TControl::SetCaption}};

const std::vector<ControlClass>& ControlClasses()
{
    static const std::vector<ControlClass> classes = {
        {.name = "TButton",
         .create = Create<TButton>,
         .controlOf = ControlOf<TButton>,
         .accessibleRole = QAccessible::NoRole,
         .takesFocus = true,
         .properties = CommonPlus({
             kCaption,
             {"TabOrder", ControlProperty::Integer{&TControl::SetTabOrder}},
             {"TabStop", ControlProperty::Boolean{On(&TButton::SetTabStop)}},
         })},
        {.name = "TSpeedButton",
         .create = Create<TSpeedButton>,
         .controlOf = ControlOf<TSpeedButton>,
         .accessibleRole = QAccessible::Button,
         .takesFocus = false,
         .properties = CommonPlus({
             kCaption,
             // Only the flat look is drawn; a raised resting frame is not offered.
             {"Flat", ControlProperty::Boolean{[](TControl&, bool flat) {
                  if (!flat)
                      RejectValue();
              }}},
         })},
        {.name = "TLabel",
         .create = Create<TLabel>,
         .controlOf = ControlOf<TLabel>,
         .accessibleRole = QAccessible::StaticText,
         .takesFocus = false,
         .properties = CommonPlus({kCaption})},
        {.name = "TImage",
         .create = Create<TImage>,
         .controlOf = ControlOf<TImage>,
         .accessibleRole = QAccessible::Graphic,
         .takesFocus = false,
         .properties = CommonPlus({
             {"Picture", ControlProperty::String{On(&TImage::SetPicture)}},
         })},
    };
    return classes;
}

} // namespace

const ControlClass* FindControlClass(QStringView name)
{
    for (const ControlClass& controlClass : ControlClasses())
        if (name == QLatin1String(controlClass.name))
            return &controlClass;
    return nullptr;
}

const PropertyTable<TFont>& FontProperties()
{
    enum Style { fsBold = 1, fsItalic = 2 };
    static const PropertyTable<TFont> properties = {
        {"Name", FontProperty::String{[](TFont& f, const QString& v) { f.Name = v; }}},
        {"Height", FontProperty::Integer{[](TFont& f, int v) { f.Height = v; }}},
        {"Style", FontProperty::Set{{{"fsBold", fsBold}, {"fsItalic", fsItalic}},
                                    [](TFont& f, int v) {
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
