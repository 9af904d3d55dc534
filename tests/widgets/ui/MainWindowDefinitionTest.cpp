/*
 * Compares the freshly built main window with its design: frame, controls, fonts, picture and
 * stacking order, then what the secret and close buttons do and what assistive technology is told.
 * The control test walks the form's controls and the kDesignedControls table side by side, so the
 * order of the table's rows matters as much as their values. Mouse clicks and accessible actions
 * are both followed to their effect on the form.
 */
#include "DesignedLayout.h"
#include "MainWindowFixture.h"

#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TSpeedButton.h"

#include <QAccessible>
#include <QFontInfo>
#include <QSignalSpy>

namespace {

TEST_F(MainWindow, OpensAtItsPlaceWithItsCaptionFrameAndColor)
{
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("TRAMBELLO"));
    EXPECT_EQ(Form().objectName(), QStringLiteral("Form1"));
    // The constructor stores the new form in the pointer it was given.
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
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(controls.size(), std::size(kDesignedControls));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const DesignedControl& c = kDesignedControls[i];
        SCOPED_TRACE(c.name);
        QWidget& widget = controls[i]->Widget();
        EXPECT_EQ(widget.objectName(), QLatin1String(c.name));
        // A control class without its own Q_OBJECT would report its base class's name here.
        EXPECT_STREQ(widget.metaObject()->className(), c.className);
        EXPECT_EQ(controls[i]->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(widget.pos(), c.designed.topLeft());
        EXPECT_EQ(controls[i]->ParentColor(), c.parentColor);
        EXPECT_EQ(controls[i]->Color(), c.parentColor ? clAppWorkSpace : clBtnFace);
        // A height of 0 marks a row whose font and size are not compared.
        if (c.fontHeight == 0)
            continue;
        EXPECT_EQ(controls[i]->Font().Height, -c.fontHeight);
        EXPECT_EQ(controls[i]->Font().Color, c.fontColor);
        // QFontInfo tells which font is really used, so a substituted family fails here even if
        // the requested one is right.
        const QFontInfo font(widget.font());
        EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans Condensed"));
        EXPECT_EQ(font.pixelSize(), c.pixelSize);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        if (QLatin1String(c.className) == QLatin1String("TLabel")) {
            // Labels take their size from the text in the current font, so the designed size is
            // not used for them.
            const QFontMetrics metrics(widget.font());
            EXPECT_EQ(widget.size(), QSize(metrics.horizontalAdvance(controls[i]->Caption()), metrics.height()));
        } else {
            EXPECT_EQ(widget.size(), c.designed.size());
        }
    }
}

TEST_F(MainWindow, ShowsThePictureWholeAtItsNaturalSize)
{
    // The picture is kept unscaled: it is 190 pixels wide, though the control's designed width is
    // 177.
    EXPECT_EQ(Form().Image1->Picture().size(), QSize(190, kPictureHeight));
    EXPECT_EQ(Form().Image1->geometry(), Designed("Image1").designed);
}

TEST_F(MainWindow, PushButtonsLieAboveTheOtherControls)
{
    // Qt keeps sibling widgets in stacking order in this list, the topmost last, so a larger index
    // lies above a smaller one.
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
    // The first draw equals the starting secret, 0, so only this second click shows that the
    // number changes.
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    EXPECT_EQ(Form().Secret().NumeroSegreto(), 3);
    EXPECT_EQ(Form().Color(), clAppWorkSpace);
    // A box left open would be the active modal widget.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindow, ChiudiClosesTheWindow)
{
    QSignalSpy closed(&Form(), &TForm::Closed);
    QTest::mouseClick(Form().SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(Form().isVisible());
}

TEST_F(MainWindow, TellsAssistiveTechnologyEveryControl)
{
    const struct {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {Form().Button1, QAccessible::Button, "Nuovo numero segreto"},
        {Form().Button2, QAccessible::Button, "Proponi un numero"},
        {Form().SpeedButton1, QAccessible::Button, "CHIUDI"},
        {Form().Label1, QAccessible::StaticText, "maggiore"}, // the symbol in words
        {Form().Label4, QAccessible::StaticText, "(maggiore)"},
        {Form().Label7, QAccessible::StaticText, "Disegno di Giulia, 6 anni"},
        {Form().Image1, QAccessible::Graphic, "Disegno di una bambina"},
        {&Form(), QAccessible::Window, "TRAMBELLO"}, // a frame, named by its caption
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
    // CHIUDI takes no keyboard focus, so this action is how assistive technology can press it
    // without a mouse.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Form().SpeedButton1);
    ASSERT_NE(accessible, nullptr);
    // Null would mean that the control offers no actions at all.
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(closed.count(), 1);
}

} // namespace
