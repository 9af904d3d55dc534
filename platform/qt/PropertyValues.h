#pragma once

#include "Colors.h"
#include "TFont.h"

#include <QJsonValue>
#include <QString>

// Typed reading of stored property values. Each throws EReadError
// "Invalid property value" when the stored value has the wrong form.
namespace PropertyValues {

int ReadInt(const QJsonValue& value);
bool ReadBool(const QJsonValue& value);
QString ReadString(const QJsonValue& value);
// A colour by its name (clRed, clBtnFace ...) or by its number.
TColor ReadColor(const QJsonValue& value);
// {"Name", "Height", "Style": ["fsBold", "fsItalic"], "Color", "Charset"};
// what the object leaves out keeps its value from `font`.
TFont ReadFont(const QJsonValue& value, TFont font);
// One of `allowed`, else an error.
QString ReadIdentifier(const QJsonValue& value, std::initializer_list<const char*> allowed);

} // namespace PropertyValues
