/*
 * Checks how a form is built from its JSON definition, both when the definition is sound and when
 * it is spoilt. The broken cases parse the window's own definition, spoil one spot in the parsed
 * object and hand it to BuildForm, expecting an error whose class and text name that spot. The
 * spoiling is done by Damage functions, made with the table of cases and run later, inside the
 * test. Other tests start from a resource name through ReadForm, or from raw text through
 * ReadDefinitionText, which also rejects a key written twice in one object.
 */
#include "NamedRows.h"
#include "QtPrinters.h"

#include "controls/ReadErrors.h"
#include "forms/DefinitionText.h"
#include "forms/FormReader.h"
#include "forms/TForm.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <typeinfo>

namespace {

// Parses the resource anew on every call, so a case can spoil its copy without touching the next
// one. A failed open is recorded but does not stop here: the caller then gets an empty object.
QJsonObject WindowDefinition()
{
    QFile file(QStringLiteral(":/ui/TFORM1"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The window's definition names these three handlers, and a name absent from the table stops the
// build, as the UnknownHandler row shows. They do nothing because these tests look only at the
// building.
const HandlerTable kHandlers = {
    {QStringLiteral("Button1Click"), [](QObject*) {}},
    {QStringLiteral("Button2Click"), [](QObject*) {}},
    {QStringLiteral("SpeedButton1Click"), [](QObject*) {}},
};

using Damage = std::function<void(QJsonObject&)>;

// Edits the object the definition names `name`: the form or one of its controls.
void EditObject(QJsonObject& definition, const char* name, const Damage& edit)
{
    const QLatin1String wanted(name);
    // The form is the top-level object itself, so it can be edited in place; its controls need the
    // copying below.
    if (definition[QStringLiteral("name")].toString() == wanted) {
        edit(definition);
        return;
    }
    // toArray() and toObject() hand out values, not views into the definition. An edit therefore
    // has to be stored back twice: the control into the array, then the array into the definition.
    QJsonArray controls = definition[QStringLiteral("controls")].toArray();
    // The array's iterator yields a proxy, which auto&& can bind; assigning to it replaces the
    // element in the array.
    for (auto&& slot : controls) {
        QJsonObject control = slot.toObject();
        if (control[QStringLiteral("name")].toString() != wanted)
            continue;
        edit(control);
        slot = control;
        definition[QStringLiteral("controls")] = controls;
        return;
    }
    // Without this a misspelt name in a case would leave the definition whole, and the test would
    // fail later with a misleading "built".
    ADD_FAILURE() << "the definition has no object " << name;
}

// Makes an edit to be run later that sets one entry under "properties", adding it if the object
// has none of that name and keeping the other entries.
Damage SetProperty(const char* object, const char* name, QJsonValue value)
{
    // Captured by copy, since the edit outlives this call. For the two names that copies just the
    // pointers, so they must point to text that lasts, as string literals do.
    return [=](QJsonObject& definition) {
        // Capturing by reference is enough here, because EditObject runs the edit before it
        // returns.
        EditObject(definition, object, [&](QJsonObject& found) {
            QJsonObject properties = found[QStringLiteral("properties")].toObject();
            properties[QLatin1String(name)] = value;
            found[QStringLiteral("properties")] = properties;
        });
    };
}

// Puts `value` in place of the member `key` of the object named `object`.
Damage SetMember(const char* object, const char* key, QJsonValue value)
{
    // Works a level above SetProperty: the whole member is replaced, so "properties" or "controls"
    // can be given a value of the wrong JSON type.
    return [=](QJsonObject& definition) {
        EditObject(definition, object, [&](QJsonObject& found) { found[QLatin1String(key)] = value; });
    };
}

Damage SetControlClass(const char* object, const char* className)
{
    // The class stands beside "properties" in the object, not inside it, so SetProperty could not
    // reach it.
    return [=](QJsonObject& definition) {
        EditObject(definition, object,
                   [&](QJsonObject& found) { found[QStringLiteral("class")] = QLatin1String(className); });
    };
}

// One way to spoil the definition and the error it must raise. The text is compared whole, so a
// change of wording in the reader has to be repeated in the table.
struct BrokenCase : NamedRow {
    Damage damage;
    const char* className;
    const char* message;
};

class BrokenDefinition : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDefinition, StopsTheBuildWithAnErrorNamingTheFault)
{
    const BrokenCase& c = GetParam();
    QJsonObject definition = WindowDefinition();
    c.damage(definition);
    TForm form;
    // Catching the common base lets one test serve several error classes; ClassName() then tells
    // which was thrown. A build that succeeds reaches FAIL(), which records the failure and leaves
    // the test.
    try {
        BuildForm(form, QStringLiteral("TForm1"), definition, kHandlers);
        FAIL() << "built";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.ClassName(), c.className);
        EXPECT_EQ(error.Message(), c.message);
    }
}

// Property errors read "Error reading Object.Property: reason", while a wrong JSON shape gives
// "Invalid stream format". The numeric rows sit right at the edges: 2147483648 is one more than
// the largest 32-bit int and -2147483649 one less than the smallest, while 4294967296 is 2 to the
// power 32, the first value a colour refuses. A row must spoil one thing only, or the error might
// come from another fault.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenDefinition,
    ::testing::Values(
        BrokenCase{"UnknownControlClass", SetControlClass("Button1", "TFoo"), "EClassNotFound", "Class TFoo not found"},
        BrokenCase{"UnknownFormClass", [](QJsonObject& d) { d[QStringLiteral("class")] = "TForm2"; },
                   "EClassNotFound", "Class TForm2 not found"},
        BrokenCase{"UnknownProperty", SetProperty("Button1", "Colour", "clRed"), "EReadError",
                   "Error reading Button1.Colour: Property Colour does not exist"},
        BrokenCase{"UnknownFormProperty", SetProperty("Form1", "OnCreate", "FormCreate"), "EReadError",
                   "Error reading Form1.OnCreate: Property OnCreate does not exist"},
        BrokenCase{"UnknownHandler", SetProperty("Button1", "OnClick", "Button9Click"), "EReadError",
                   "Error reading Button1.OnClick: Method Button9Click not found"},
        BrokenCase{"UnknownEvent", SetProperty("Button1", "OnDblClick", "Button1Click"), "EReadError",
                   "Error reading Button1.OnDblClick: Property OnDblClick does not exist"},
        BrokenCase{"TextForANumber", SetProperty("Button1", "Left", "56"), "EReadError",
                   "Error reading Button1.Left: Invalid property value"},
        BrokenCase{"FractionForANumber", SetProperty("Button1", "Top", 20.5), "EReadError",
                   "Error reading Button1.Top: Invalid property value"},
        BrokenCase{"UnknownColourName", SetProperty("Form1", "Color", "clPurple"), "EReadError",
                   "Error reading Form1.Color: Invalid property value"},
        BrokenCase{"UnknownFontStyle", SetProperty("Button1", "Font", QJsonObject{{"Style", QJsonArray{"fsBlink"}}}),
                   "EReadError", "Error reading Button1.Font: Invalid property value"},
        BrokenCase{"UnknownFontProperty", SetProperty("Button1", "Font", QJsonObject{{"Size", 8}}), "EReadError",
                   "Error reading Button1.Font: Property Font.Size does not exist"},
        BrokenCase{"CaptionOnAPicture", SetProperty("Image1", "Caption", "x"), "EReadError",
                   "Error reading Image1.Caption: Property Caption does not exist"},
        BrokenCase{"MissingPicture", SetProperty("Image1", "Picture", ":/ui/none.bmp"), "EReadError",
                   "Error reading Image1.Picture: Picture :/ui/none.bmp cannot be loaded"},
        BrokenCase{"PictureOutsideTheProgram", SetProperty("Image1", "Picture", "/etc/passwd"), "EReadError",
                   "Error reading Image1.Picture: Picture /etc/passwd cannot be loaded"},
        BrokenCase{"RaisedFlatButton", SetProperty("SpeedButton1", "Flat", false), "EReadError",
                   "Error reading SpeedButton1.Flat: Invalid property value"},
        BrokenCase{"UnofferedBorder", SetProperty("Form1", "BorderStyle", "bsNone"), "EReadError",
                   "Error reading Form1.BorderStyle: Invalid property value"},
        BrokenCase{"NumberBeyondInt", SetProperty("Button1", "Left", 1e10), "EReadError",
                   "Error reading Button1.Left: Invalid property value"},
        BrokenCase{"NumberBelowInt", SetProperty("Button1", "Top", -1e10), "EReadError",
                   "Error reading Button1.Top: Invalid property value"},
        BrokenCase{"NumberJustBeyondInt", SetProperty("Button2", "TabOrder", 2147483648.0), "EReadError",
                   "Error reading Button2.TabOrder: Invalid property value"},
        BrokenCase{"NumberJustBelowInt", SetProperty("Form1", "TextHeight", -2147483649.0), "EReadError",
                   "Error reading Form1.TextHeight: Invalid property value"},
        // A definition built in code can hold numbers no text holds.
        BrokenCase{"ColourNotANumber", SetProperty("Form1", "Color", std::numeric_limits<double>::quiet_NaN()),
                   "EReadError", "Error reading Form1.Color: Invalid property value"},
        BrokenCase{"ColourInfinite", SetProperty("Label1", "Color", std::numeric_limits<double>::infinity()),
                   "EReadError", "Error reading Label1.Color: Invalid property value"},
        BrokenCase{"ColourMinusInfinite", SetProperty("Form1", "Color", -std::numeric_limits<double>::infinity()),
                   "EReadError", "Error reading Form1.Color: Invalid property value"},
        BrokenCase{"ColourJustBeyondItsRange", SetProperty("Form1", "Color", 4294967296.0), "EReadError",
                   "Error reading Form1.Color: Invalid property value"},
        BrokenCase{"PropertiesNotAnObject", SetMember("Button1", "properties", QJsonArray{"Caption", "x"}),
                   "EReadError", "Invalid stream format: properties of Button1 is not an object"},
        BrokenCase{"FormPropertiesNotAnObject", SetMember("Form1", "properties", "Caption"), "EReadError",
                   "Invalid stream format: properties of Form1 is not an object"},
        BrokenCase{"ControlsNotAnArray", SetMember("Form1", "controls", QJsonObject{}), "EReadError",
                   "Invalid stream format: controls of Form1 is not an array"},
        BrokenCase{"ControlNotAnObject", SetMember("Form1", "controls", QJsonArray{5}), "EReadError",
                   "Invalid stream format: a control of Form1 is not an object"}),
    RowName());

TEST(ReadForm, AMissingResourceOrBrokenTextStopsTheBuild)
{
    TForm form;
    try {
        ReadForm(form, QStringLiteral("TForm1"), QStringLiteral("ui/TFORM9"), kHandlers);
        FAIL() << "built";
    } catch (const EResNotFound& error) {
        // The message carries the name as it was passed, without the ":/" that resource paths
        // start with.
        EXPECT_EQ(error.Message(), "Resource ui/TFORM9 not found");
    }
    // The picture is a resource, but not a definition.
    EXPECT_THROW(ReadForm(form, QStringLiteral("TForm1"), QStringLiteral("ui/Image1.bmp"), kHandlers), EReadError);
}

// The limits themselves are numbers like any other.
TEST(ReadForm, ReadsTheWholeRangeOfInt)
{
    // These are the accepted neighbours of the NumberJustBeyondInt and NumberJustBelowInt rows, so
    // together they pin the limit from both sides.
    for (const int order : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        QJsonObject definition = WindowDefinition();
        // JSON numbers are doubles, and a double holds every 32-bit int exactly, so the cast loses
        // nothing. The second pair of brackets runs the edit at once.
        SetProperty("Button1", "TabOrder", static_cast<double>(order))(definition);
        TForm form;
        BuildForm(form, QStringLiteral("TForm1"), definition, kHandlers);
        const auto button = std::find_if(form.Controls().begin(), form.Controls().end(), [](TControl* c) {
            return c->Widget().objectName() == QLatin1String("Button1");
        });
        // Must stop the test here, since the next line dereferences the iterator.
        ASSERT_NE(button, form.Controls().end());
        EXPECT_EQ((*button)->TabOrder(), order);
    }
}

// A definition text with either the error it must raise or, with a null message, the promise that
// it reads.
struct TextCase : NamedRow {
    const char* text;
    const char* message; // null: the text reads, as Qt's reader reads it
};

class DefinitionText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DefinitionText, ReadsEachKeyWrittenOnceAndRejectsARepeatedOne)
{
    const TextCase& c = GetParam();
    const QByteArray text(c.text);
    // Qt's parser accepts a repeated key without complaint, so it can serve as the measure only
    // for texts that have none.
    if (!c.message) {
        EXPECT_EQ(ReadDefinitionText(text, QStringLiteral("test")), QJsonDocument::fromJson(text).object());
        return;
    }
    try {
        ReadDefinitionText(text, QStringLiteral("test"));
        FAIL() << "read";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DefinitionText,
    ::testing::Values(
        TextCase{"RepeatedTopLevelKey", R"({"class": "TForm1", "name": "Form1", "class": "TForm2"})",
                 "Stream read error in test: key class repeated in Form1"},
        TextCase{"RepeatedProperty",
                 R"({"name": "Form1", "controls": [
                      {"name": "Button1", "properties": {"Caption": "a", "Left": 1, "Caption": "b"}}]})",
                 "Stream read error in test: key Caption repeated in Button1.properties"},
        TextCase{"RepeatedFontKey",
                 R"({"name": "Form1", "controls": [
                      {"name": "Label1", "properties": {"Font": {"Height": -11, "Name": "x", "Height": -13}}}]})",
                 "Stream read error in test: key Height repeated in Label1.properties.Font"},
        TextCase{"RepeatedUnderAnotherSpelling",
                 R"({"name": "Form1", "properties": {"Caption": "a", "\u0043aption": "b"}})",
                 "Stream read error in test: key Caption repeated in Form1.properties"},
        TextCase{"RepeatedInAnUnnamedObject", R"({"a": [{"b": 1, "b": 2}]})",
                 "Stream read error in test: key b repeated in test.a[0]"},
        TextCase{"SameKeyInTwoObjects",
                 R"({"name": "Form1", "controls": [
                      {"name": "Label1", "properties": {"Caption": "a"}},
                      {"name": "Label2", "properties": {"Caption": "a"}}]})",
                 nullptr},
        TextCase{"PunctuationInsideStrings",
                 R"({"name": "Form1", "properties": {"Caption": "{\"a\": 1, \"a\": 2}: [\\", "Left": 1}})", nullptr}),
    RowName());

TEST(ReadForm, BindsHandlersByName)
{
    // The handlers below write to this list by reference, so it is declared before them and the
    // form and outlives both.
    QStringList called;
    // Each handler leaves its own mark and its sender's name, so a swapped handler or a wrong
    // sender shows in the list.
    const HandlerTable handlers = {
        {QStringLiteral("Button1Click"), [&](QObject* s) { called << QStringLiteral("1:") + s->objectName(); }},
        {QStringLiteral("Button2Click"), [&](QObject* s) { called << QStringLiteral("2:") + s->objectName(); }},
        {QStringLiteral("SpeedButton1Click"), [&](QObject* s) { called << QStringLiteral("S:") + s->objectName(); }},
    };
    TForm form;
    ReadForm(form, QStringLiteral("TForm1"), QStringLiteral("ui/TFORM1"), handlers);
    // Calls the events directly, without mouse input. Controls with no click handler are passed
    // over, as an empty one cannot be called.
    for (TControl* control : form.Controls())
        if (control->OnClick)
            control->OnClick(&control->Widget());
    // The order is that of form.Controls(), not of the handler table, and the exact list also
    // proves that no other control was given a handler.
    EXPECT_EQ(called, (QStringList{"S:SpeedButton1", "1:Button1", "2:Button2"}));
}

} // namespace
