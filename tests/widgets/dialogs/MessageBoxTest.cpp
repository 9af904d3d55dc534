/*
 * Opens real message boxes and checks them from inside the call that shows them. A DialogSequence
 * is set up first, then ShowMessage or ShowErrorBox is called, and the scripted steps inspect the
 * box and close it so that the call can return. Tests that only look at a plain message go through
 * InspectMessage, which adds the closing Escape; those about closing, held modifiers and the error
 * box script their own ending. Expected sizes are worked out from the label's font metrics and the
 * primary screen, not fixed for one display.
 */
#include "DialogSequence.h"
#include "DialogTestSteps.h"
#include "NamedRows.h"
#include "QtPrinters.h"

#include "dialogs/MessageDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The message boxes: how they close, how their text is laid out and wrapped,
// the error box's stop sign, and what they tell assistive technology.

namespace {

using namespace DialogTest;

struct Dismissal : NamedRow {
    // Must close the box by itself; the test sends no Escape after it.
    std::function<void(QDialog&)> dismiss;
};

class MessageBoxClosing : public ::testing::TestWithParam<Dismissal> {};

TEST_P(MessageBoxClosing, OkCloses)
{
    const Dismissal& c = GetParam();
    DialogSequence script([&](QDialog& dialog) {
        c.dismiss(dialog);
        // Checked straight after the dismissal and still within the script, so it is this key or
        // click that has to hide the box.
        EXPECT_FALSE(dialog.isVisible());
    });
    ShowMessage(QStringLiteral("Hai indovinato!"));
}

// No row needs a Tab, because OK has the focus from the start; that is why Space works at once.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, MessageBoxClosing,
    ::testing::Values(Dismissal{"Enter", [](QDialog& d) { Press(d, Qt::Key_Return); }},
                      Dismissal{"KeypadEnter", [](QDialog& d) { Press(d, Qt::Key_Enter, Qt::KeypadModifier); }},
                      Dismissal{"Esc", [](QDialog& d) { Press(d, Qt::Key_Escape); }},
                      Dismissal{"Space", [](QDialog& d) { Press(d, Qt::Key_Space); }},
                      Dismissal{"Click", [](QDialog& d) { Click(d, "ok"); }},
                      Dismissal{"CloseBox", [](QDialog& d) { CloseBox(d); }}),
    RowName());

class MessageBoxHeldModifier : public ::testing::TestWithParam<HeldKey> {};

TEST_P(MessageBoxHeldModifier, LeavesTheBoxOpen)
{
    const HeldKey& held = GetParam();
    DialogSequence script([&](QDialog& dialog) {
        Press(dialog, held.key, held.modifier);
        // Looked at before Escape, which would close the box and hide a wrong reaction to the held
        // key.
        EXPECT_TRUE(dialog.isVisible());
        Press(dialog, Qt::Key_Escape);
    });
    ShowMessage(QStringLiteral("Hai indovinato!"));
}

// One starting place with no Tabs is enough, as OK already has the focus.
INSTANTIATE_TEST_SUITE_P(Dialogs, MessageBoxHeldModifier, ::testing::ValuesIn(HeldKeys({{"", 0}})), RowName());

// Runs `check` on the message box that ShowMessage opens for `text`.
void InspectMessage(const QString& text, std::function<void(QDialog&)> check)
{
    // `check` may be captured by reference because ShowMessage is called below, within this
    // function, while the parameter still exists.
    DialogSequence script([&](QDialog& dialog) {
        check(dialog);
        Press(dialog, Qt::Key_Escape);
    });
    ShowMessage(text);
}

TEST(MessageBox, ShortTextStaysOnOneLineAboveACentredOk)
{
    const QString text = QStringLiteral("Il numero segreto è più grande");
    InspectMessage(text, [&](QDialog& dialog) {
        QLabel* label = Label(dialog, "text");
        auto* ok = dialog.findChild<QPushButton*>("ok");
        ASSERT_TRUE(label && ok);
        EXPECT_EQ(Label(dialog, "icon"), nullptr);
        EXPECT_FALSE(label->wordWrap());
        EXPECT_EQ(label->geometry().topLeft(), QPoint(12, 12));
        EXPECT_EQ(label->height(), label->fontMetrics().height());
        EXPECT_NEAR(label->width(), label->fontMetrics().horizontalAdvance(text), 1);
        // The 24 is a margin of 12 on each side, so the text alone sets the width here.
        EXPECT_EQ(dialog.width(), label->width() + 24);
        EXPECT_GT(ok->y(), label->geometry().bottom());
        // Equal space on both sides of OK, give or take the odd pixel.
        EXPECT_NEAR(ok->x(), dialog.width() - 1 - ok->geometry().right(), 1);
        EXPECT_EQ(QApplication::focusWidget(), ok);
    });
}

TEST(MessageBox, ATextShorterThanOkIsAsWideAsOk)
{
    InspectMessage(QStringLiteral("Sì"), [](QDialog& dialog) {
        // The text is narrower than the 75 pixel button, so the button sets the content width: 75
        // + 24 = 99.
        EXPECT_EQ(dialog.width(), 75 + 24);
    });
}

TEST(MessageBox, LongTextWrapsAtHalfThePrimaryScreen)
{
    // The limit applies to the text and not to the box: on a screen 800 wide the label gets 400
    // and the dialog 424.
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const QString text = Words(57); // about 400 characters
    InspectMessage(text, [&](QDialog& dialog) {
        QLabel* label = Label(dialog, "text");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->wordWrap());
        EXPECT_EQ(label->width(), half);
        // Wraps the same text in the same width to get the expected height. The 10000 is just
        // ample room downwards, so that the height does not constrain the result.
        const QRect wrapped = label->fontMetrics().boundingRect(QRect(0, 0, half, 10000), Qt::TextWordWrap, text);
        EXPECT_EQ(label->height(), wrapped.height());
        // Guards against both heights agreeing on a text too short to show real wrapping.
        EXPECT_GT(label->height(), 2 * label->fontMetrics().height());
        EXPECT_EQ(dialog.width(), half + 24);
    });
}

TEST(MessageBox, WrapsOnlyTextWiderThanHalfThePrimaryScreen)
{
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    // Has to measure as the label's own font does, or the text built here would miss the exact
    // boundary.
    const QFontMetrics metrics(DesignedDialogFont());
    QString widestOneLiner = QStringLiteral("x");
    // Stops when one more x would pass the limit. If an x were 6 pixels wide and half the screen
    // 400, it would stop at 66 of them, 396 pixels, since 67 take 402.
    while (metrics.horizontalAdvance(widestOneLiner + u'x') <= half)
        widestOneLiner += u'x';

    // The second text is sure to be too wide, as its two extra x's alone pass the limit. The space
    // gives it a place to break, so it takes exactly two lines.
    const struct {
        QString text;
        bool wraps;
    } cases[] = {{widestOneLiner, false}, {widestOneLiner + QStringLiteral(" xx"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wraps ? "one word past half the screen" : "exactly fits");
        InspectMessage(c.text, [&](QDialog& dialog) {
            QLabel* label = Label(dialog, "text");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->wordWrap(), c.wraps);
            EXPECT_EQ(label->height(), (c.wraps ? 2 : 1) * label->fontMetrics().height());
            // Only a wrapped label is given the full half screen; one that fits keeps the width of
            // its text.
            if (c.wraps) {
                EXPECT_EQ(label->width(), half);
            }
        });
    }
}

TEST(MessageBox, ErrorBoxShowsTheStopSignLeftOfTheText)
{
    const QString text = Words(57);
    DialogSequence script([](QDialog& dialog) {
        QLabel* icon = Label(dialog, "icon");
        QLabel* label = Label(dialog, "text");
        ASSERT_TRUE(icon && label);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Errore"));
        EXPECT_EQ(icon->size(), QSize(32, 32));
        EXPECT_FALSE(icon->pixmap().isNull());
        EXPECT_EQ(icon->geometry().topLeft(), QPoint(12, 12));
        EXPECT_EQ(label->y(), icon->y());
        EXPECT_GT(label->x(), icon->geometry().right());
        // From left to right: margin, icon, gap, text, margin. A label 400 wide makes a dialog of
        // 468.
        EXPECT_EQ(dialog.width(), 12 + 32 + 12 + label->width() + 12);
        // Closes the box here because this script does not go through InspectMessage.
        Press(dialog, Qt::Key_Return);
    });
    ShowErrorBox(QStringLiteral("Errore"), text);
}

TEST(MessageBox, TellsAssistiveTechnologyItsText)
{
    const QString text = QStringLiteral("Hai indovinato!");
    InspectMessage(text, [&](QDialog& dialog) {
        // Asks the label itself, so the message must be readable as a part of its own and not only
        // through the dialog's caption.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Label(dialog, "text"));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::StaticText);
        EXPECT_EQ(accessible->text(QAccessible::Name), text);
    });
}

} // namespace
