#pragma once

#include "controls/NotifyEvent.h"
#include "controls/PropertyTable.h"

#include <QJsonObject>
#include <QString>

// Sets on `target`, the object `objectName`, each property of `table` that
// `stored` holds, its stored value converted to the property's kind; event
// properties find their handler in `handlers`. They are set in the order of
// `table`, a font's in the order of the font's table: where two properties
// touch the same state (Color and ParentColor), the table says which is set
// last, not the alphabet nor the writer.
//
// Throws EReadError "Error reading <objectName>.<name>: " followed by
// "Property <name> does not exist" for a name not in the table, "Invalid
// property value" for a value of the wrong form, "Method <handler> not
// found" for an unknown handler, or what a setter throws.
template <class Target>
void SetStoredProperties(const PropertyTable<Target>& table, Target& target, const QString& objectName,
                         const QJsonObject& stored, const HandlerTable& handlers);
