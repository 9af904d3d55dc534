#pragma once

#include "controls/NotifyEvent.h"
#include "controls/PropertyTable.h"

#include <QJsonValue>
#include <QString>

// Sets the property `name` of `target`, found in `table`, from its stored
// `value` converted to the property's kind; event properties find their
// handler in `handlers`. Throws EReadError "Property <name> does not exist"
// for a name not in the table, "Invalid property value" for a value of the
// wrong form, "Method <handler> not found" for an unknown handler.
template <class Target>
void SetStoredProperty(const PropertyTable<Target>& table, Target& target, const QString& name,
                       const QJsonValue& value, const HandlerTable& handlers);
