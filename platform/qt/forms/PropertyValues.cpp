#include "forms/PropertyValues.h"

#include "controls/ReadErrors.h"
#include "controls/StoredClasses.h"
#include "controls/TControl.h"
#include "forms/TForm.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <variant>

namespace {

// A whole number within int. The range is checked before the conversion,
// which is undefined for a number outside it.
int ReadInt(const QJsonValue& value)
{
    if (!value.isDouble())
        RejectValue();
    const double number = value.toDouble();
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) ||
        number != std::trunc(number))
        RejectValue();
    return static_cast<int>(number);
}

bool ReadBool(const QJsonValue& value)
{
    if (!value.isBool())
        RejectValue();
    return value.toBool();
}

QString ReadString(const QJsonValue& value)
{
    if (!value.isString())
        RejectValue();
    return value.toString();
}

// The value `table` gives the stored identifier: a colour, an enumeration
// value or a member of a set.
template <class Table>
auto ValueNamed(const QJsonValue& value, const Table& table)
{
    const QString name = ReadString(value);
    for (const auto& named : table)
        if (name == QLatin1String(named.name))
            return named.value;
    RejectValue();
}

// A colour by its name (clRed, clBtnFace ...) or by its number. As for an
// int, the range is checked before the conversion; written so that a NaN,
// which fails every comparison, fails it too.
TColor ReadColor(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (!(number >= 0 && number <= 0xFFFFFFFF) || number != std::trunc(number))
            RejectValue();
        return static_cast<TColor>(number);
    }
    return ValueNamed(value, kNamedColors);
}

// ["id1", "id2" ...]: the values of the identifiers listed, or-ed.
int ReadSet(const QJsonValue& value, const ValueTable& values)
{
    if (!value.isArray())
        RejectValue();
    int set = 0;
    for (const QJsonValue& item : value.toArray())
        set |= ValueNamed(item, values);
    return set;
}

TNotifyEvent ReadHandler(const QJsonValue& value, const HandlerTable& handlers)
{
    const QString handler = ReadString(value);
    const auto it = handlers.constFind(handler);
    if (it == handlers.constEnd())
        throw EReadError("Method " + handler.toStdString() + " not found");
    return *it;
}

template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};

// `path` leads the name in errors: "Font." for what a font object holds.
template <class Target>
void SetProperty(const Property<Target>& property, Target& target, const QString& path, const QJsonValue& value,
                 const HandlerTable& handlers);

template <class Target>
bool HasProperty(const PropertyTable<Target>& table, const QString& name)
{
    return std::any_of(table.begin(), table.end(),
                       [&](const Property<Target>& property) { return name == QLatin1String(property.name); });
}

// Sets each property of `table` that `stored` holds, in the table's order,
// once every stored name is known to be in it. `fail(name, message)` throws
// the error about the property `name`.
template <class Target, class Fail>
void SetInTableOrder(const PropertyTable<Target>& table, Target& target, const QJsonObject& stored,
                     const QString& path, const HandlerTable& handlers, const Fail& fail)
{
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (!HasProperty(table, it.key()))
            fail(it.key(), "Property " + (path + it.key()).toStdString() + " does not exist");
    for (const Property<Target>& property : table) {
        const auto value = stored.constFind(QLatin1String(property.name));
        if (value == stored.constEnd())
            continue;
        try {
            SetProperty(property, target, path, *value, handlers);
        } catch (const EReadError& error) {
            fail(QLatin1String(property.name), error.Message());
        }
    }
}

// {"Name": ..., "Height": ...}: changes to `font` by the font's own table.
TFont ReadFont(const QJsonValue& value, TFont font, const QString& path)
{
    if (!value.isObject())
        RejectValue();
    SetInTableOrder(FontProperties(), font, value.toObject(), path, {},
                    [](const QString&, const std::string& message) { throw EReadError(message); });
    return font;
}

template <class Target>
void SetProperty(const Property<Target>& property, Target& target, const QString& path, const QJsonValue& value,
                 const HandlerTable& handlers)
{
    using P = Property<Target>;
    std::visit(Overloaded{
                   [&](const typename P::Integer& kind) { kind.set(target, ReadInt(value)); },
                   [&](const typename P::Boolean& kind) { kind.set(target, ReadBool(value)); },
                   [&](const typename P::String& kind) { kind.set(target, ReadString(value)); },
                   [&](const typename P::Color& kind) { kind.set(target, ReadColor(value)); },
                   [&](const typename P::Font& kind) {
                       kind.set(target, ReadFont(value, kind.get(target), path + QLatin1String(property.name) +
                                                                              QLatin1Char('.')));
                   },
                   [&](const typename P::Enumeration& kind) { kind.set(target, ValueNamed(value, kind.values)); },
                   [&](const typename P::Set& kind) { kind.set(target, ReadSet(value, kind.values)); },
                   [&](const typename P::Event& kind) { kind.set(target, ReadHandler(value, handlers)); },
               },
               property.kind);
}

} // namespace

template <class Target>
void SetStoredProperties(const PropertyTable<Target>& table, Target& target, const QString& objectName,
                         const QJsonObject& stored, const HandlerTable& handlers)
{
    SetInTableOrder(table, target, stored, QString(), handlers, [&](const QString& name, const std::string& message) {
        throw EReadError("Error reading " + objectName.toStdString() + "." + name.toStdString() + ": " + message);
    });
}

template void SetStoredProperties(const PropertyTable<TControl>&, TControl&, const QString&, const QJsonObject&,
                                  const HandlerTable&);
template void SetStoredProperties(const PropertyTable<TForm>&, TForm&, const QString&, const QJsonObject&,
                                  const HandlerTable&);
