// The control classes in a program that links only the forms and names no
// control class in its code: each class makes itself known from its own
// source file, which nothing refers to, so the room's library must come
// whole.

#include "DefinitionParts.h"
#include "QtPrinters.h"

#include "controls/StoredClasses.h"
#include "controls/TControl.h"
#include "forms/FormReader.h"
#include "forms/TForm.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The classes the room offers; a class added there is added here too.
const std::vector<std::string> kRoomClasses = {"TButton", "TImage", "TLabel", "TSpeedButton"};

std::vector<std::string> RegisteredNames()
{
    const std::vector<const char*> names = ControlClassNames();
    std::vector<std::string> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

TEST(StoredClasses, TheRoomsClassesAreLinkedInEachOnce)
{
    EXPECT_EQ(RegisteredNames(), kRoomClasses);
}

// Every class registered, whether this file lists it or not.
TEST(StoredClasses, EveryRegisteredClassBuildsFromADefinition)
{
    QJsonArray controls;
    for (const std::string& name : RegisteredNames())
        controls.append(Control(name.c_str(), name.c_str(), {{"Left", 7}}));
    TForm form;
    BuildForm(form, QStringLiteral("TTest"), Definition(controls), {});
    for (const std::string& name : RegisteredNames()) {
        SCOPED_TRACE(name);
        ASSERT_NE(FindControlClass(QString::fromStdString(name)), nullptr);
        TControl& control = Named(form, name.c_str());
        EXPECT_EQ(control.Widget().metaObject()->className(), name);
        EXPECT_EQ(control.Widget().x(), 7); // a property every class has
    }
}

TEST(StoredClasses, ANameRegisteredTwiceIsRefused)
{
    const ControlClass* label = FindControlClass(u"TLabel");
    ASSERT_NE(label, nullptr);
    try {
        AddControlClass(*label);
        FAIL() << "registered twice";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "the control class TLabel is registered twice");
    }
    EXPECT_EQ(RegisteredNames(), kRoomClasses);
}

} // namespace
