/*
 * Maps the property names a definition may hold to setters on the form; the kind of each entry
 * settles how the JSON value is converted before its setter gets it. SetStoredProperties walks
 * this table, not the stored object, so the order of the entries is the order of the calls.
 * Entries with an empty setter, such as Position, accept their one listed identifier and change
 * nothing.
 */
#include "forms/FormProperties.h"

#include "forms/TForm.h"

namespace {

using FormProperty = Property<TForm>;

// One side of the form's designed place and outer size.
FormProperty::Integer DesignedBounds(void (QRect::*set)(int))
{
    return {[set](TForm& form, int value) {
        // The whole rectangle is read, changed on one side and written back, so the four entries
        // build on one another in any order: the move functions keep the size, setWidth and
        // setHeight the top left corner. From 0, 0, 320, 240, Left 50 and then Width 400 give 50,
        // 0, 400, 240.
        QRect bounds = form.DesignedBounds();
        (bounds.*set)(value);
        form.SetDesignedBounds(bounds);
    }};
}

} // namespace

const PropertyTable<TForm>& FormProperties()
{
    static const PropertyTable<TForm> properties = {
        {"Caption", FormProperty::String{[](TForm& f, const QString& v) { f.setWindowTitle(v); }}},
        {"Left", DesignedBounds(&QRect::moveLeft)},
        {"Top", DesignedBounds(&QRect::moveTop)},
        {"Width", DesignedBounds(&QRect::setWidth)},
        {"Height", DesignedBounds(&QRect::setHeight)},
        {"Color", FormProperty::Color{&TForm::SetColor}},
        {"Font", FormProperty::Font{&TForm::Font, &TForm::SetFont}},
        {"PixelsPerInch", FormProperty::Integer{&TForm::SetPixelsPerInch}},
        {"TextHeight", FormProperty::Integer{&TForm::SetTextHeight}},
        {"AutoScroll", FormProperty::Boolean{&TForm::SetAutoScroll}},
        // The only frame offered: resizable.
        {"BorderStyle", FormProperty::Enumeration{{{"bsSizeable", 0}}, [](TForm&, int) {}}},
        {"BorderIcons", FormProperty::Set{{{"biSystemMenu", Qt::WindowSystemMenuHint},
                                           {"biMinimize", Qt::WindowMinimizeButtonHint},
                                           {"biMaximize", Qt::WindowMaximizeButtonHint}},
                                          [](TForm& f, int v) { f.SetBorderIcons(Qt::WindowFlags(v)); }}},
        {"Position", FormProperty::Enumeration{{{"poDesigned", 0}}, [](TForm&, int) {}}},
        {"FormStyle", FormProperty::Enumeration{{{"fsNormal", 0}}, [](TForm&, int) {}}},
        {"WindowState", FormProperty::Enumeration{{{"wsNormal", Qt::WindowNoState},
                                                   {"wsMaximized", Qt::WindowMaximized},
                                                   {"wsMinimized", Qt::WindowMinimized}},
                                                  [](TForm& f, int v) { f.SetDesignedState(Qt::WindowState(v)); }}},
    };
    return properties;
}
