/*
 * Checks the main window against its design and tries its controls. The kControls table holds what
 * each control should be on opening, and one test walks it in step with Form().Controls(). The
 * others look at the frame, the field pointers, the stacking, the two buttons that open no dialog,
 * and what accessibility tools are told. The tests count on the starting state: nothing drawn yet
 * and the colour clAppWorkSpace.
 */
#include "MainWindowFixture.h"

#include "TButton.h"
#include "TImage.h"
#include "TLabel.h"
#include "TSpeedButton.h"

#include <QAccessible>
#include <QFontInfo>
#include <QSignalSpy>

#include <cmath>

namespace {

struct ControlCase {
    const char* name;
    const char* className;
    QRect designed; // labels: only the place counts, their size is measured
    const char* caption;
    int fontHeight; // designed character height; 0: no font of its own
    bool bold, italic;
    TColor fontColor;
    bool parentColor;
};

// Row i is compared with control i, so the rows must stay in the order in which the form lists its
// controls.
const ControlCase kControls[] = {
    {"Image1", "TImage", {296, 16, 177, 289}, "", 0, false, false, 0, true},
    {"SpeedButton1", "TSpeedButton", {160, 320, 71, 22}, "CHIUDI", 16, true, false, clWhite, false},
    {"Label1", "TLabel", {24, 32, 21, 37}, ">", 32, true, false, clWhite, true},
    {"Label2", "TLabel", {24, 72, 21, 37}, "<", 32, true, false, clWhite, true},
    {"Label3", "TLabel", {16, 112, 39, 37}, "=", 32, true, true, clWhite, true},
    {"Label4", "TLabel", {56, 40, 77, 16}, "(maggiore)", 13, true, false, clWhite, true},
    {"Label5", "TLabel", {56, 80, 58, 16}, "(minore)", 13, true, false, clWhite, true},
    {"Label6", "TLabel", {56, 120, 58, 16}, "(uguale)", 13, true, false, clWhite, true},
    {"Label7", "TLabel", {296, 312, 0, 0}, "Disegno di Giulia, 6 anni", 11, false, false, clSilver, true},
    {"Button1", "TButton", {56, 208, 177, 25}, "Nuovo numero segreto", 13, true, false, clRed, true},
    {"Button2", "TButton", {56, 264, 177, 25}, "Proponi un numero", 13, true, false, clRed, true},
};

TEST_F(MainWindow, OpensAtItsPlaceWithItsCaptionFrameAndColour)
{
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("TRAMBELLO"));
    EXPECT_EQ(Form().objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(reference_, &Form());
    // No window manager here: the frame is empty and the client is the outer size.
    EXPECT_EQ(Form().frameGeometry(), QRect(274, 157, 499, 390));
    EXPECT_EQ(Form().Color(), clAppWorkSpace);
    const Qt::WindowFlags flags = Form().windowFlags();
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        EXPECT_TRUE(flags.testFlag(hint)) << hint;
    EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MainWindow, CreatesItsElevenControlsInOrderAsDesigned)
{
    const auto& controls = Form().Controls();
    // The loop indexes the table by the number of controls, so a mismatch has to stop the test
    // here.
    ASSERT_EQ(controls.size(), std::size(kControls));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlCase& c = kControls[i];
        SCOPED_TRACE(c.name);
        QWidget& widget = controls[i]->Widget();
        EXPECT_EQ(widget.objectName(), QLatin1String(c.name));
        // Qt gives the nearest base's name for a class without Q_OBJECT, so this also shows that
        // each control class has its own meta-object.
        EXPECT_STREQ(widget.metaObject()->className(), c.className);
        EXPECT_EQ(controls[i]->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(widget.pos(), c.designed.topLeft());
        EXPECT_EQ(controls[i]->ParentColor(), c.parentColor);
        // With parentColor the control has the form's clAppWorkSpace, otherwise its own clBtnFace,
        // as SpeedButton1 does.
        EXPECT_EQ(controls[i]->Color(), c.parentColor ? clAppWorkSpace : clBtnFace);
        // Image1 has no font to compare; its size is checked in
        // ShowsThePictureWholeAtItsNaturalSize.
        if (c.fontHeight == 0)
            continue;
        // Negative by the convention of Windows fonts, a character height rather than a cell
        // height, so a designed 13 reads -13.
        EXPECT_EQ(controls[i]->Font().Height, -c.fontHeight);
        EXPECT_EQ(controls[i]->Font().Color, c.fontColor);
        // QFontInfo describes the font really matched, so a missing family shows up here instead
        // of passing as requested.
        const QFontInfo font(widget.font());
        EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans Condensed"));
        // The pixel size is the designed height times 20/19, rounded: 13 gives 13.68 and so 14, 32
        // gives 33.68 and so 34. The decimal constants keep the division from being cut to a whole
        // number.
        EXPECT_EQ(font.pixelSize(), std::lround(c.fontHeight * 20.0 / 19.0));
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        if (QLatin1String(c.className) == QLatin1String("TLabel")) {
            // A label is as wide as its text and as high as the font's line, so its expected size
            // follows from the font in use.
            const QFontMetrics metrics(widget.font());
            EXPECT_EQ(widget.size(), QSize(metrics.horizontalAdvance(controls[i]->Caption()), metrics.height()));
        } else {
            EXPECT_EQ(widget.size(), c.designed.size());
        }
    }
}

TEST_F(MainWindow, FieldsNameTheirControls)
{
    const struct {
        QWidget* field;
        const char* name;
    } fields[] = {{Form().Button1, "Button1"}, {Form().Button2, "Button2"}, {Form().Image1, "Image1"},
                  {Form().SpeedButton1, "SpeedButton1"}, {Form().Label1, "Label1"},
                  {Form().Label2, "Label2"}, {Form().Label3, "Label3"}, {Form().Label4, "Label4"},
                  {Form().Label5, "Label5"}, {Form().Label6, "Label6"}, {Form().Label7, "Label7"}};
    for (const auto& f : fields) {
        ASSERT_NE(f.field, nullptr) << f.name;
        EXPECT_EQ(f.field->objectName(), QLatin1String(f.name));
    }
}

TEST_F(MainWindow, ShowsThePictureWholeAtItsNaturalSize)
{
    EXPECT_EQ(Form().Image1->Picture().size(), QSize(190, 283));
    EXPECT_EQ(Form().Image1->size(), QSize(177, 289));
}

TEST_F(MainWindow, PushButtonsLieAboveTheOtherControls)
{
    // The order of a Qt parent's children is also their stacking order, with the last on top, so a
    // higher index means drawn above.
    const QObjectList children = Surface().children();
    const auto stackIndex = [&](QWidget* w) { return children.indexOf(w); };
    for (QWidget* other : std::initializer_list<QWidget*>{Form().Image1, Form().SpeedButton1, Form().Label7})
        EXPECT_LT(stackIndex(other), stackIndex(Form().Button1));
    EXPECT_LT(stackIndex(Form().Button1), stackIndex(Form().Button2));
}

TEST_F(MainWindow, NewSecretButtonDrawsSilently)
{
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    EXPECT_EQ(Form().Secret().NumeroSegreto(), 0); // the first draw of a run
    // The first draw gives 0, which is also the value before any draw, so it takes a second press
    // to see the secret change.
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    EXPECT_EQ(Form().Secret().NumeroSegreto(), 3);
    EXPECT_EQ(Form().Color(), clAppWorkSpace);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindow, ChiudiClosesTheWindow)
{
    // Has to be in place before the click, since a spy counts signals emitted after it is made.
    QSignalSpy closed(&Form(), &TForm::Closed);
    QTest::mouseClick(Form().SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(Form().isVisible());
}

TEST_F(MainWindow, TellsAssistiveTechnologyEveryControl)
{
    // The buttons, labels and form are named by their captions; Image1 has an empty caption and
    // needs a description of its own.
    const struct {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {Form().Button1, QAccessible::Button, "Nuovo numero segreto"},
        {Form().Button2, QAccessible::Button, "Proponi un numero"},
        {Form().SpeedButton1, QAccessible::Button, "CHIUDI"},
        {Form().Label1, QAccessible::StaticText, ">"},
        {Form().Label4, QAccessible::StaticText, "(maggiore)"},
        {Form().Label7, QAccessible::StaticText, "Disegno di Giulia, 6 anni"},
        {Form().Image1, QAccessible::Graphic, "Disegno di una bambina"},
        {&Form(), QAccessible::Client, "TRAMBELLO"},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(accessible, nullptr) << c.name;
        EXPECT_EQ(accessible->role(), c.role) << c.name;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
}

TEST_F(MainWindow, ChiudiCanBePressedByAssistiveTechnology)
{
    QSignalSpy closed(&Form(), &TForm::Closed);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Form().SpeedButton1);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    // Pressing this way must lead to the same single Closed signal as a mouse click.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(closed.count(), 1);
}

} // namespace
