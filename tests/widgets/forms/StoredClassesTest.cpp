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

namespace {

TEST(StoredClasses, EveryClassOfTheRoomIsLinkedInAndBuildsFromADefinition)
{
    const char* const classes[] = {"TButton", "TSpeedButton", "TLabel", "TImage"};
    QJsonArray controls;
    for (const char* className : classes)
        controls.append(Control(className, className, {{"Left", 7}}));
    TForm form;
    BuildForm(form, QStringLiteral("TTest"), Definition(controls), {});
    for (const char* className : classes) {
        SCOPED_TRACE(className);
        ASSERT_NE(FindControlClass(QString::fromLatin1(className)), nullptr);
        TControl& control = Named(form, className);
        EXPECT_STREQ(control.Widget().metaObject()->className(), className);
        EXPECT_EQ(control.Widget().x(), 7); // a property every class has
    }
}

} // namespace
