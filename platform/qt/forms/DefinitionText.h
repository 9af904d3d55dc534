#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The window definition written in `text`, read by Qt's JSON reader. Throws
// EReadError "Stream read error in <source>: ..." for text that is not a
// JSON object, and for a key written twice in one object, which Qt's reader
// would take without a word, keeping the last: "key Caption repeated in
// Button1.properties" names the key and where it is, from the nearest
// object with a name.
QJsonObject ReadDefinitionText(const QByteArray& text, const QString& source);
