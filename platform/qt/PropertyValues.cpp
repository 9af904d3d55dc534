/*
 * Turns JSON values from a window definition into integers, flags, strings, colours and fonts, and
 * throws on the wrong type instead of converting. ReadColor and ReadIdentifier build on
 * ReadString, and ReadFont combines the simpler readers. They keep no state, so a failed read
 * changes nothing for the caller.
 */
#include "PropertyValues.h"

#include "ReadErrors.h"

#include <QJsonArray>
#include <QJsonObject>

#include <array>
#include <utility>

namespace PropertyValues {

namespace {

[[noreturn]] void Invalid()
{
    throw EReadError("Invalid property value");
}

struct NamedColor {
    const char* name;
    TColor value;
};

constexpr std::array kColorNames = {
    NamedColor{"clBlack", clBlack},         NamedColor{"clRed", clRed},
    NamedColor{"clYellow", clYellow},       NamedColor{"clWhite", clWhite},
    NamedColor{"clSilver", clSilver},       NamedColor{"clAppWorkSpace", clAppWorkSpace},
    NamedColor{"clBtnFace", clBtnFace},     NamedColor{"clWindowText", clWindowText},
    NamedColor{"clBtnText", clBtnText},
};

void ReadFontStyle(const QJsonValue& value, TFont& font)
{
    if (!value.isArray())
        Invalid();
    // The list replaces the style already in the font, so an empty array turns off both bold and
    // italic.
    font.Bold = false;
    font.Italic = false;
    for (const QJsonValue& style : value.toArray()) {
        const QString name = ReadIdentifier(style, {"fsBold", "fsItalic"});
        (name == QLatin1String("fsBold") ? font.Bold : font.Italic) = true;
    }
}

} // namespace

int ReadInt(const QJsonValue& value)
{
    // JSON numbers are doubles, so a whole value is one that survives the trip through int: 12.0
    // passes, 12.5 becomes 12 and is refused.
    const double number = value.toDouble(0.5);
    if (!value.isDouble() || number != static_cast<int>(number))
        Invalid();
    return static_cast<int>(number);
}

bool ReadBool(const QJsonValue& value)
{
    if (!value.isBool())
        Invalid();
    return value.toBool();
}

QString ReadString(const QJsonValue& value)
{
    if (!value.isString())
        Invalid();
    return value.toString();
}

TColor ReadColor(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The range is tested before the cast, because converting a double outside the target's
        // range is undefined. 255 gives clRed, 2147483663 (0x8000000F) gives clBtnFace and 1.5 is
        // refused.
        if (number < 0 || number > 0xFFFFFFFF || number != static_cast<double>(static_cast<TColor>(number)))
            Invalid();
        return static_cast<TColor>(number);
    }
    const QString name = ReadString(value);
    for (const NamedColor& named : kColorNames)
        if (name == QLatin1String(named.name))
            return named.value;
    Invalid();
}

TFont ReadFont(const QJsonValue& value, TFont font)
{
    if (!value.isObject())
        Invalid();
    const QJsonObject object = value.toObject();
    // Changes go into the by-value copy, so an error half-way leaves the caller's font as it was.
    // Charset is only checked against the two names and not stored.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("Name"))
            font.Name = ReadString(*it);
        else if (key == QLatin1String("Height"))
            font.Height = ReadInt(*it);
        else if (key == QLatin1String("Style"))
            ReadFontStyle(*it, font);
        else if (key == QLatin1String("Color"))
            font.Color = ReadColor(*it);
        else if (key == QLatin1String("Charset"))
            ReadIdentifier(*it, {"DEFAULT_CHARSET", "ANSI_CHARSET"});
        else
            throw EReadError("Property Font." + key.toStdString() + " does not exist");
    }
    return font;
}

QString ReadIdentifier(const QJsonValue& value, std::initializer_list<const char*> allowed)
{
    const QString name = ReadString(value);
    for (const char* candidate : allowed)
        if (name == QLatin1String(candidate))
            return name;
    Invalid();
}

} // namespace PropertyValues
