#include "forms/DefinitionText.h"

#include "controls/ReadErrors.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// `text`, which Qt's reader has read, with each object written as an array
// of its keys and values in the order they are written: {"a": 1, "b": {"c":
// 2}} becomes ["a", 1, "b", ["c", 2]]. Only braces and colons outside
// strings change, so the text stays JSON and Qt's reader reads this too,
// keeping every key. In UTF-8 no byte of a longer character is a quote or a
// backslash.
QByteArray ObjectsAsArrays(QByteArray text)
{
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            text[i] = '[';
        } else if (c == '}') {
            text[i] = ']';
        } else if (c == ':') {
            text[i] = ',';
        }
    }
    return text;
}

// The first key of `members` (key, value, key, value ...) that is written
// again after it.
QString RepeatedKey(const QJsonArray& members)
{
    for (qsizetype i = 0; i < members.size(); i += 2)
        for (qsizetype j = i + 2; j < members.size(); j += 2)
            if (members[j] == members[i])
                return members[i].toString();
    return QString();
}

// Walks `value`, an object or an array, and beside it `written`, the same
// value as ObjectsAsArrays reads it, an array either way; `at` says where
// `value` is. Only what holds more is walked into: in `written` that is
// whatever is an array.
void RejectRepeatedKeys(const QJsonValue& value, const QJsonValue& written, const QString& at)
{
    if (value.isArray()) {
        const QJsonArray items = value.toArray();
        const QJsonArray writtenItems = written.toArray();
        for (qsizetype i = 0; i < items.size() && i < writtenItems.size(); ++i)
            if (writtenItems[i].isArray())
                RejectRepeatedKeys(items[i], writtenItems[i],
                                   at + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'));
        return;
    }
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(QLatin1String("name"));
    const QString here = name.isString() ? name.toString() : at;
    const QJsonArray members = written.toArray(); // key, value, key, value ...
    // Qt's object holds each key once: fewer keys than were written means
    // one was written twice.
    if (object.size() != members.size() / 2)
        throw EReadError("key " + RepeatedKey(members).toStdString() + " repeated in " + here.toStdString());
    for (qsizetype i = 0; i + 1 < members.size(); i += 2) {
        if (!members[i + 1].isArray())
            continue;
        const QString key = members[i].toString();
        RejectRepeatedKeys(object.value(key), members[i + 1], here + QLatin1Char('.') + key);
    }
}

} // namespace

QJsonObject ReadDefinitionText(const QByteArray& text, const QString& source)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw EReadError("Stream read error in " + source.toStdString() + ": " + error.errorString().toStdString());
    try {
        RejectRepeatedKeys(document.object(), QJsonDocument::fromJson(ObjectsAsArrays(text)).array(), source);
    } catch (const EReadError& repeated) {
        throw EReadError("Stream read error in " + source.toStdString() + ": " + repeated.Message());
    }
    return document.object();
}
