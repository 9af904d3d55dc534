/*
 * Turns a definition into a filled form. ReadForm loads the JSON from a resource and hands it to
 * BuildForm, which checks the class, sets the form's own properties, creates and registers the
 * controls one by one, and last has the form arrange and scale them. A fault throws out of
 * whichever step meets it and nothing is rolled back: the form keeps what was set and created up
 * to then.
 */
#include "forms/FormReader.h"

#include "controls/ReadErrors.h"
#include "controls/StoredClasses.h"
#include "controls/TControl.h"
#include "forms/DefinitionText.h"
#include "forms/FormProperties.h"
#include "forms/PropertyValues.h"
#include "forms/TForm.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <string>

namespace {

// Definition objects: {"class": "TForm1", "name": "Form1", "properties": {...},
// "controls": [{"class": ..., "name": ..., "properties": {...}}, ...]}.
const QString kClass = QStringLiteral("class");
const QString kName = QStringLiteral("name");
const QString kProperties = QStringLiteral("properties");
const QString kControls = QStringLiteral("controls");

QJsonObject LoadDefinition(const QString& resourceName)
{
    QFile file(QStringLiteral(":/") + resourceName);
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound("Resource " + resourceName.toStdString() + " not found");
    return ReadDefinitionText(file.readAll(), resourceName);
}

QString Required(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    // A missing key gives an undefined value, which is not a string, so an absent, a wrongly typed
    // and an empty entry all end in the same error.
    if (!value.isString() || value.toString().isEmpty())
        throw EReadError("Invalid stream format: missing " + key.toStdString());
    return value.toString();
}

// Sets each stored property of `object` from `table`, naming the object and
// property in any error, as "Error reading Button1.Left: Invalid property
// value". An object may store no properties, but what it stores under
// "properties" is an object.
template <class Target>
void ReadProperties(const QJsonObject& object, const QString& objectName, const PropertyTable<Target>& table,
                    Target& target, const HandlerTable& handlers)
{
    const QJsonValue properties = object.value(kProperties);
    if (!properties.isUndefined() && !properties.isObject())
        throw EReadError("Invalid stream format: properties of " + objectName.toStdString() + " is not an object");
    // toObject() of an undefined value is an empty object, so an object that stores no properties
    // gets through and sets nothing.
    SetStoredProperties(table, target, objectName, properties.toObject(), handlers);
}

// A form may hold no controls, but what it holds under "controls" is an array.
QJsonArray ControlsOf(const QJsonObject& definition, const QString& formName)
{
    const QJsonValue controls = definition.value(kControls);
    if (!controls.isUndefined() && !controls.isArray())
        throw EReadError("Invalid stream format: controls of " + formName.toStdString() + " is not an array");
    return controls.toArray();
}

void ReadControl(TForm& form, const QString& formName, const QJsonValue& value, const HandlerTable& handlers)
{
    if (!value.isObject())
        throw EReadError("Invalid stream format: a control of " + formName.toStdString() + " is not an object");
    const QJsonObject object = value.toObject();
    const QString className = Required(object, kClass);
    const QString name = Required(object, kName);
    const ControlClass* controlClass = FindControlClass(className);
    if (!controlClass)
        throw EClassNotFound("Class " + className.toStdString() + " not found");
    TControl& control = controlClass->create(form.Surface());
    control.Widget().setObjectName(name);
    ReadProperties(object, name, controlClass->properties, control, handlers);
    control.Loaded();
    // Registered last, so a control whose reading throws never enters the form's list.
    form.AddControl(control);
}

} // namespace

void ReadForm(TForm& form, const QString& formClass, const QString& resourceName,
              const HandlerTable& handlers)
{
    BuildForm(form, formClass, LoadDefinition(resourceName), handlers);
}

void BuildForm(TForm& form, const QString& formClass, const QJsonObject& definition,
               const HandlerTable& handlers)
{
    const QString className = Required(definition, kClass);
    if (className != formClass)
        throw EClassNotFound("Class " + className.toStdString() + " not found");
    const QString name = Required(definition, kName);
    form.setObjectName(name);
    // The form's properties come before its controls, so SetColor finds no controls to notify yet;
    // Loaded() passes the colour on to them at the end.
    ReadProperties(definition, name, FormProperties(), form, handlers);
    for (const QJsonValue& control : ControlsOf(definition, name))
        ReadControl(form, name, control, handlers);
    // Must stay after the loop: it works on the controls registered so far, and its scaling runs
    // only once, so a control added later would stay unscaled.
    form.Loaded();
}
