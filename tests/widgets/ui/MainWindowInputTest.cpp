/*
 * Sends keys, mouse gestures and new sizes to the main window and checks focus, clicks, the flat
 * button's look and the scroll bars. Keys go to the native window and reach whichever control has
 * the focus, so key tests depend on Button1 having it at the start. Parameterised tests take their
 * cases from named rows, with a fresh window for each row. The secret number and the Closed signal
 * serve as evidence that a click took effect.
 */
#include "MainWindowFixture.h"
#include "NamedRows.h"

#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TSpeedButton.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

// Sent to the window rather than to a widget, so Qt itself routes the key to the focused control.
// The window handle exists only once the window has been created natively, which the fixture has
// done by showing it.
void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// --- Focus and keys ---------------------------------------------------------

TEST_F(MainWindow, FocusStartsOnTheNewSecretButtonDrawnAsDefault)
{
    EXPECT_EQ(QApplication::focusWidget(), Form().Button1);
    EXPECT_TRUE(Form().Button1->isDefault());
    EXPECT_FALSE(Form().Button2->isDefault());
    for (QWidget* never : {static_cast<QWidget*>(Form().SpeedButton1), static_cast<QWidget*>(Form().Image1),
                           static_cast<QWidget*>(Form().Label1)})
        EXPECT_EQ(never->focusPolicy(), Qt::NoFocus);
}

struct FocusMove : NamedRow {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class FocusKeys : public MainWindow, public ::testing::WithParamInterface<FocusMove> {};

// Every focus key, from either button, lands on the other one.
TEST_P(FocusKeys, ToggleBetweenTheTwoButtons)
{
    const FocusMove& move = GetParam();
    PressKey(Form(), move.key, move.modifiers);
    EXPECT_EQ(QApplication::focusWidget(), Form().Button2);
    EXPECT_TRUE(Form().Button2->isDefault());
    EXPECT_FALSE(Form().Button1->isDefault());
    PressKey(Form(), move.key, move.modifiers);
    EXPECT_EQ(QApplication::focusWidget(), Form().Button1);
}

// Qt delivers Shift+Tab as Key_Backtab, hence that key in the ShiftTab row.
INSTANTIATE_TEST_SUITE_P(
    Keys, FocusKeys,
    ::testing::Values(FocusMove{"Tab", Qt::Key_Tab, Qt::NoModifier},
                      FocusMove{"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier},
                      FocusMove{"Right", Qt::Key_Right, Qt::NoModifier},
                      FocusMove{"Down", Qt::Key_Down, Qt::NoModifier},
                      FocusMove{"Left", Qt::Key_Left, Qt::NoModifier},
                      FocusMove{"Up", Qt::Key_Up, Qt::NoModifier}),
    RowName());

struct ClickKey : NamedRow {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
};

class ClickKeys : public MainWindow, public ::testing::WithParamInterface<ClickKey> {};

TEST_P(ClickKeys, ClickTheFocusedButtonOnlyWithoutModifiers)
{
    const ClickKey& c = GetParam();
    QSignalSpy clicked(Form().Button1, &QPushButton::clicked);
    PressKey(Form(), c.key, c.modifiers);
    EXPECT_EQ(clicked.count(), c.clicks);
    // Holds with or without a click, since the first draw of a run also gives 0; the signal count
    // above is what tells the rows apart.
    EXPECT_EQ(Form().Secret().NumeroSegreto(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Form().Button1);
    EXPECT_TRUE(Form().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ClickKeys,
    ::testing::Values(ClickKey{"Return", Qt::Key_Return, Qt::NoModifier, 1},
                      ClickKey{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 1},
                      ClickKey{"Space", Qt::Key_Space, Qt::NoModifier, 1},
                      ClickKey{"ShiftReturn", Qt::Key_Return, Qt::ShiftModifier, 0},
                      ClickKey{"CtrlReturn", Qt::Key_Return, Qt::ControlModifier, 0},
                      ClickKey{"AltReturn", Qt::Key_Return, Qt::AltModifier, 0},
                      ClickKey{"Escape", Qt::Key_Escape, Qt::NoModifier, 0},
                      ClickKey{"LetterN", Qt::Key_N, Qt::NoModifier, 0},
                      ClickKey{"AltN", Qt::Key_N, Qt::AltModifier, 0}),
    RowName());

TEST_F(MainWindow, SpaceClicksOnRelease)
{
    QSignalSpy clicked(Form().Button1, &QPushButton::clicked);
    // Press and release are sent apart because keyClick() would send both and hide which of them
    // clicks.
    QTest::keyPress(Form().windowHandle(), Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 0);
    QTest::keyRelease(Form().windowHandle(), Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(MainWindow, EnterTwiceDrawsTwoSecrets)
{
    PressKey(Form(), Qt::Key_Return);
    PressKey(Form(), Qt::Key_Return);
    // The draws give 0 and then 3, so 3 proves that both key presses counted.
    EXPECT_EQ(Form().Secret().NumeroSegreto(), 3);
}

// --- The flat button --------------------------------------------------------

class FlatButton : public MainWindow {
protected:
    TSpeedButton& Chiudi() { return *Form().SpeedButton1; }
    QPoint Inside() { return Chiudi().rect().center(); }
    // To the right of the button and still inside the window. For the 71 by 22 button at (160,
    // 320), the corner (70, 21) becomes (90, 16), which is (250, 336) in the window: left of
    // Label7 at x 296 and below Button2, so no other button is hit.
    QPoint Outside() { return Chiudi().rect().bottomRight() + QPoint(20, -5); }
};

TEST_F(FlatButton, ShowsItsBorderOnlyUnderThePointerAndSinksWhilePressed)
{
    const QImage resting = Chiudi().grab().toImage();
    EXPECT_EQ(Chiudi().CurrentLook(), TSpeedButton::Look::Resting);
    const QRect caption = Chiudi().CaptionRect();

    QTest::mouseMove(&Chiudi(), Inside());
    EXPECT_EQ(Chiudi().CurrentLook(), TSpeedButton::Look::Hot);
    QImage hot = Chiudi().grab().toImage();
    const QRgb light = Form().palette().color(QPalette::Light).rgb();
    const QRgb shadow = Form().palette().color(QPalette::Shadow).rgb();
    // Light at the top left and shadow at the bottom right make the border look raised; (70, 21)
    // is the last pixel of the 71 by 22 button. Pressing swaps the two colours.
    EXPECT_EQ(hot.pixel(0, 0), light);
    EXPECT_EQ(hot.pixel(70, 21), shadow);
    EXPECT_EQ(Chiudi().CaptionRect(), caption);

    QTest::mousePress(&Chiudi(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(Chiudi().CurrentLook(), TSpeedButton::Look::Pressed);
    QImage pressed = Chiudi().grab().toImage();
    EXPECT_EQ(pressed.pixel(0, 0), shadow);
    EXPECT_EQ(pressed.pixel(70, 21), light);
    // The caption moves one pixel right and down with the sunken border.
    EXPECT_EQ(Chiudi().CaptionRect(), caption.translated(1, 1));

    // The pointer leaves with the mouse button still held, and the picture must match the resting
    // one exactly.
    QTest::mouseMove(&Chiudi(), Outside());
    EXPECT_EQ(Chiudi().CurrentLook(), TSpeedButton::Look::Resting);
    EXPECT_EQ(Chiudi().grab().toImage(), resting);
    QTest::mouseRelease(&Chiudi(), Qt::LeftButton, {}, Outside());
}

TEST_F(FlatButton, CentresItsCaptionInsideTheBorder)
{
    const QFontMetrics metrics(Chiudi().font());
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("CHIUDI"));
    const QRect caption = Chiudi().CaptionRect();
    // The one-pixel border leaves 69 of 71 pixels across and 20 of 22 down. Adding 1 before
    // halving puts an odd spare pixel on the left or top: a text 40 wide leaves 29, so the left
    // edge is 1 + 30 / 2 = 16.
    EXPECT_EQ(caption.left(), 1 + (69 - textWidth + 1) / 2);
    EXPECT_EQ(caption.top(), 1 + (20 - metrics.height() + 1) / 2);
}

struct Gesture : NamedRow {
    bool pressInside;
    std::vector<bool> movesInside; // where the pointer goes while held
    bool releaseInside;
    bool clicks;
};

class FlatButtonGestures : public FlatButton, public ::testing::WithParamInterface<Gesture> {};

TEST_P(FlatButtonGestures, ClickOnlyWhenPressedAndReleasedOnIt)
{
    const Gesture& g = GetParam();
    QSignalSpy closed(&Form(), &TForm::Closed);
    // Through the window, as the desktop delivers them: the press decides
    // which control receives the moves and the release.
    QWindow* window = Form().windowHandle();
    // Gives the point in window coordinates, because the events below go to the window and not to
    // the button.
    const auto at = [&](bool inside) {
        return Chiudi().mapTo(&Form(), inside ? Inside() : Outside());
    };
    QTest::mousePress(window, Qt::LeftButton, {}, at(g.pressInside));
    for (bool inside : g.movesInside) {
        QTest::mouseMove(window, at(inside));
        // While the mouse button is held the look is never Hot: a press begun elsewhere leaves the
        // flat button resting even with the pointer over it.
        EXPECT_EQ(Chiudi().CurrentLook(), g.pressInside && inside ? TSpeedButton::Look::Pressed
                                                                  : TSpeedButton::Look::Resting);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(g.releaseInside));
    EXPECT_EQ(closed.count(), g.clicks ? 1 : 0);
    EXPECT_EQ(Form().isVisible(), !g.clicks);
    // Released inside it may be Hot and outside Resting, so only Pressed is ruled out.
    EXPECT_NE(Chiudi().CurrentLook(), TSpeedButton::Look::Pressed);
}

// DragOutAndBack, for example, expects Resting after the first move, Pressed after the second, and
// one close on release.
INSTANTIATE_TEST_SUITE_P(
    Mouse, FlatButtonGestures,
    ::testing::Values(Gesture{"PressReleaseInside", true, {}, true, true},
                      Gesture{"DragOutAndReleaseOutside", true, {false}, false, false},
                      Gesture{"DragOutAndBack", true, {false, true}, true, true},
                      Gesture{"PressOutsideReleaseInside", false, {true}, true, false}),
    RowName());

// --- Scrolling --------------------------------------------------------------

struct ClientSize : NamedRow {
    QSize size;
    bool horizontal, vertical;
};

class Scrolling : public MainWindow, public ::testing::WithParamInterface<ClientSize> {
protected:
    QScrollArea& Area() { return Form().ScrollArea(); }
};

TEST_P(Scrolling, BarsShowOnlyWhereTheControlsDoNotFit)
{
    const ClientSize& c = GetParam();
    Form().resize(c.size);
    // Lets pending layout work finish before the bars are read.
    QApplication::processEvents();
    EXPECT_EQ(Area().horizontalScrollBar()->isVisible(), c.horizontal);
    EXPECT_EQ(Area().verticalScrollBar()->isVisible(), c.vertical);
    EXPECT_EQ(Area().horizontalScrollBar()->singleStep(), 8);
    EXPECT_EQ(Area().verticalScrollBar()->singleStep(), 8);
    // A page is what the viewport shows, so it shrinks when the other bar takes up room.
    EXPECT_EQ(Area().horizontalScrollBar()->pageStep(), Area().viewport()->width());
    EXPECT_EQ(Area().verticalScrollBar()->pageStep(), Area().viewport()->height());
}

// The controls need 473 by 342: Image1 ends at 296 + 177 and SpeedButton1 at 320 + 22. The
// one-short rows leave spare room in the other direction, since a bar takes space itself and could
// otherwise force the second bar to appear.
INSTANTIATE_TEST_SUITE_P(Sizes, Scrolling,
                         ::testing::Values(ClientSize{"AsDesigned", {499, 390}, false, false},
                                           ClientSize{"ExactlyTheControls", {473, 342}, false, false},
                                           ClientSize{"OneColumnShort", {472, 400}, true, false},
                                           ClientSize{"OneRowShort", {600, 341}, false, true},
                                           ClientSize{"SmallerBothWays", {300, 200}, true, true}),
                         RowName());

TEST_F(MainWindow, FocusedButtonIsScrolledIntoView)
{
    // Too low for either button: Button1 ends at 208 + 25 = 233 and Button2 at 264 + 25 = 289,
    // against a height of 220. Each Tab must therefore scroll.
    Form().resize(240, 220);
    QApplication::processEvents();
    PressKey(Form(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Form().Button2);
    QWidget* viewport = Form().ScrollArea().viewport();
    // Mapping to the viewport includes the scroll offset, so the rectangle is where the button
    // appears now.
    const QRect shown(Form().Button2->mapTo(viewport, QPoint(0, 0)), Form().Button2->size());
    EXPECT_TRUE(viewport->rect().contains(shown)) << shown.x() << "," << shown.y();
    PressKey(Form(), Qt::Key_Tab);
    const QRect back(Form().Button1->mapTo(viewport, QPoint(0, 0)), Form().Button1->size());
    EXPECT_TRUE(viewport->rect().contains(back)) << back.x() << "," << back.y();
}

} // namespace
