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
    if (!value.isString() || value.toString().isEmpty())
        throw EReadError("Invalid stream format: missing " + key.toStdString());
    return value.toString();
}

// Sets each stored property of `object` from `table`, naming the object and
// property in any error, as "Error reading Button1.Left: Invalid property value".
template <class Target>
void ReadProperties(const QJsonObject& object, const QString& objectName, const PropertyTable<Target>& table,
                    Target& target, const HandlerTable& handlers)
{
    SetStoredProperties(table, target, objectName, object.value(kProperties).toObject(), handlers);
}

void ReadControl(TForm& form, const QJsonValue& value, const HandlerTable& handlers)
{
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
    ReadProperties(definition, name, FormProperties(), form, handlers);
    for (const QJsonValue& control : definition.value(kControls).toArray())
        ReadControl(form, control, handlers);
    form.Loaded();
}
