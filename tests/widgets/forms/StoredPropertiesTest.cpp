// What a definition sets on a control, and in which order: a class of the
// test's own, added by the one line every class takes in its own file,
// records the order of its properties.

#include "DefinitionParts.h"
#include "QtPrinters.h"

#include "controls/StoredClasses.h"
#include "controls/TGraphicControl.h"
#include "forms/FormReader.h"
#include "forms/TForm.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Remembers the order its own properties were set in, which its table
// gives as Zeta, Mid, Alpha: neither the alphabet's nor any other.
class TRecorder : public TGraphicControl {
    Q_OBJECT
public:
    explicit TRecorder(QWidget* parent) : TGraphicControl(parent, clBtnFace, true) {}

    QStringList set;
};

ControlProperty Recorded(const char* name)
{
    return {name, ControlProperty::Integer{[name](TControl& control, int) {
                static_cast<TRecorder&>(control).set << QLatin1String(name);
            }}};
}

const StoredClass<TRecorder> kStoredClass(QAccessible::NoRole, {Recorded("Zeta"), Recorded("Mid"), Recorded("Alpha")});

TEST(StoredClasses, AClassAddedInItsOwnFileIsFoundWithTheCommonPropertiesAndItsOwn)
{
    TForm form;
    BuildForm(form, QStringLiteral("TTest"),
              Definition({Control("TRecorder", "Recorder1", {{"Left", 12}, {"Mid", 0}})}), {});
    TControl& recorder = Named(form, "Recorder1");
    EXPECT_EQ(recorder.Widget().x(), 12);
    EXPECT_EQ(static_cast<TRecorder&>(recorder).set, QStringList{"Mid"});
}

TEST(StoredProperties, AreSetInTheOrderOfTheClassTable)
{
    TForm form;
    BuildForm(form, QStringLiteral("TTest"),
              Definition({Control("TRecorder", "Recorder1", {{"Alpha", 0}, {"Mid", 0}, {"Zeta", 0}})}), {});
    EXPECT_EQ(static_cast<TRecorder&>(Named(form, "Recorder1")).set, (QStringList{"Zeta", "Mid", "Alpha"}));
}

// Color, then ParentColor: ParentColor says whether the label follows its
// window, whatever colour it stores.
TEST(StoredProperties, ParentColorDecidesOverAStoredColor)
{
    const struct {
        const char* name;
        QJsonObject properties;
        TColor shown;
    } cases[] = {
        {"own colour", {{"Color", "clRed"}}, clRed},
        {"own colour, not following", {{"Color", "clRed"}, {"ParentColor", false}}, clRed},
        {"own colour, following", {{"Color", "clRed"}, {"ParentColor", true}}, clYellow},
        {"following", {{"ParentColor", true}}, clYellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form;
        BuildForm(form, QStringLiteral("TTest"),
                  Definition({Control("TLabel", "Label1", c.properties)}, {{"Color", "clYellow"}}), {});
        EXPECT_EQ(Named(form, "Label1").Color(), c.shown);
    }
}

} // namespace

#include "StoredPropertiesTest.moc"
