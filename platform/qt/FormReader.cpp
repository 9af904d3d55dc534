/*
 * Builds a form from a JSON definition held in a Qt resource. ReadForm loads and parses it, and
 * BuildForm then sets the form's own properties, creates each control on the form's surface and
 * finishes with the form's Loaded. The order matters: a control is complete before the form
 * registers it, and the form scales and orders its controls only when all are registered. Bad
 * input throws, which leaves the form partly built; property errors gain the object's name on the
 * way out.
 */
#include "FormReader.h"

#include "PropertyValues.h"
#include "ReadErrors.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TSpeedButton.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <string>

namespace {

// Definition objects: {"class": "TForm1", "name": "Form1", "properties": {...},
// "controls": [{"class": ..., "name": ..., "properties": {...}}, ...]}.
const QString kClass = QStringLiteral("class");
const QString kName = QStringLiteral("name");
const QString kProperties = QStringLiteral("properties");
const QString kControls = QStringLiteral("controls");

using ControlFactory = std::function<TControl&(QWidget& parent)>;

template <class Control>
TControl& Create(QWidget& parent)
{
    return *new Control(&parent); // owned by its parent widget
}

// Built on the first call and shared afterwards. A class missing here cannot be used in a
// definition.
const QHash<QString, ControlFactory>& ControlClasses()
{
    static const QHash<QString, ControlFactory> classes = {
        {QStringLiteral("TButton"), Create<TButton>},
        {QStringLiteral("TSpeedButton"), Create<TSpeedButton>},
        {QStringLiteral("TLabel"), Create<TLabel>},
        {QStringLiteral("TImage"), Create<TImage>},
    };
    return classes;
}

QJsonObject LoadDefinition(const QString& resourceName)
{
    // The ":/" prefix selects the resources compiled into the program, not the disk.
    QFile file(QStringLiteral(":/") + resourceName);
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound("Resource " + resourceName.toStdString() + " not found");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw EReadError("Stream read error in " + resourceName.toStdString() + ": " +
                         error.errorString().toStdString());
    return document.object();
}

// An absent key, a non-string and an empty string all give the same error, so callers can use the
// result as a name without checking it.
QString Required(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString() || value.toString().isEmpty())
        throw EReadError("Invalid stream format: missing " + key.toStdString());
    return value.toString();
}

// Runs `set` for each stored property, naming the object and property in
// any error, as "Error reading Button1.Left: Invalid property value".
template <class Setter>
void ReadProperties(const QJsonObject& object, const QString& objectName, Setter&& set)
{
    // Absent properties read as an empty object, so the loop does nothing. QJsonObject keeps its
    // keys sorted, so properties arrive by name, not in file order: Color comes before
    // ParentColor.
    const QJsonObject properties = object.value(kProperties).toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        try {
            set(it.key(), *it);
        } catch (const EReadError& error) {
            throw EReadError("Error reading " + objectName.toStdString() + "." +
                             it.key().toStdString() + ": " + error.Message());
        }
    }
}

void BindEvent(TControl& control, const QString& name, const QJsonValue& value,
               const HandlerTable& handlers)
{
    if (name != QLatin1String("OnClick"))
        throw EReadError("Property " + name.toStdString() + " does not exist");
    const QString handler = PropertyValues::ReadString(value);
    const auto it = handlers.constFind(handler);
    // ReadProperties puts the object and property in front of this message, for example "Error
    // reading Button1.OnClick: Method Go not found".
    if (it == handlers.constEnd())
        throw EReadError("Method " + handler.toStdString() + " not found");
    control.OnClick = *it;
}

void ReadControl(TForm& form, const QJsonValue& value, const HandlerTable& handlers)
{
    // Anything but an object becomes an empty one here, so Required then reports the missing
    // class.
    const QJsonObject object = value.toObject();
    const QString className = Required(object, kClass);
    const QString name = Required(object, kName);
    // Both calls return the same static table, which makes its iterators comparable.
    const auto factory = ControlClasses().constFind(className);
    if (factory == ControlClasses().constEnd())
        throw EClassNotFound("Class " + className.toStdString() + " not found");
    TControl& control = (*factory)(form.Surface());
    control.Widget().setObjectName(name);
    ReadProperties(object, name, [&](const QString& property, const QJsonValue& stored) {
        if (property.startsWith(QLatin1String("On")))
            BindEvent(control, property, stored, handlers);
        else
            control.SetProperty(property, stored);
    });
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
    ReadProperties(definition, name, [&](const QString& property, const QJsonValue& stored) {
        form.SetProperty(property, stored);
    });
    // An absent controls array reads as an empty one and gives a form without controls.
    for (const QJsonValue& control : definition.value(kControls).toArray())
        ReadControl(form, control, handlers);
    form.Loaded();
}
