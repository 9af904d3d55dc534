#include "forms/DefinitionText.h"

#include "controls/ReadErrors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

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

// Walks `value` and, beside it, `written`, the same value as
// ObjectsAsArrays reads it; `at` says where `value` is.
void RejectRepeatedKeys(const QJsonValue& value, const QJsonValue& written, QString at)
{
    if (value.isArray()) {
        const QJsonArray items = value.toArray();
        const QJsonArray writtenItems = written.toArray();
        for (qsizetype i = 0; i < items.size() && i < writtenItems.size(); ++i)
            RejectRepeatedKeys(items[i], writtenItems[i], at + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'));
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    if (const QJsonValue name = object.value(QLatin1String("name")); name.isString())
        at = name.toString();
    const QJsonArray members = written.toArray(); // key, value, key, value ...
    QSet<QString> keys;
    for (qsizetype i = 0; i + 1 < members.size(); i += 2) {
        const QString key = members[i].toString();
        if (keys.contains(key))
            throw EReadError("key " + key.toStdString() + " repeated in " + at.toStdString());
        keys.insert(key);
    }
    for (qsizetype i = 0; i + 1 < members.size(); i += 2) {
        const QString key = members[i].toString();
        RejectRepeatedKeys(object.value(key), members[i + 1], at + QLatin1Char('.') + key);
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
