/*
 * Plays keys and clicks on a real entry query and checks both the open dialog and what its caller
 * gets back. Every test goes through AskWith, which hands the steps to a DialogSequence and then
 * calls InputQuery; the steps run while that call is in progress, so they finish by closing the
 * dialog to let it return. Checks on widgets, focus and geometry therefore sit inside the steps,
 * while checks on the confirmed flag and the value follow AskWith. The parameterised suites feed
 * the same path from tables of named rows.
 */
#include "DialogSequence.h"
#include "DialogTestSteps.h"
#include "NamedRows.h"
#include "QtPrinters.h"

#include "dialogs/InputQuery.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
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

// The text-entry query: typing, the ways it closes, its length limit, its
// layout and what it tells assistive technology.

namespace {

using namespace DialogTest;

struct Answer {
    // InputQuery's own return value. It tells a cancelled query from one confirmed with the text
    // unchanged, where the value alone would look the same.
    bool confirmed;
    QString value;
};

// Opens the query on `initial`, plays `steps` on it and tells what came back.
Answer AskWith(const QString& initial, std::function<void(QDialog&)> steps,
               const QString& prompt = QStringLiteral("Proponi un numero"))
{
    // Must be set up before InputQuery is called and outlive that call, because the steps act on
    // the dialog while it is open.
    DialogSequence script(std::move(steps));
    // The value goes in and out through one variable: InputQuery fills the box from it and writes
    // a confirmed answer back to it. Starting it at `initial` lets a test see whether a cancelled
    // query left it alone.
    Answer answer{false, initial};
    answer.confirmed = InputQuery(QStringLiteral("Indovina"), prompt, answer.value);
    return answer;
}

struct TypingCase : NamedRow {
    QString initial;
    QString typed;
    QString expected;
};

class InputQueryTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(InputQueryTyping, EnterReturnsTheTextExactlyAsTyped)
{
    const TypingCase& c = GetParam();
    const Answer answer = AskWith(c.initial, [&](QDialog& dialog) {
        // The box opens with its value selected, so typing replaces it: "42" typed over "0" gives
        // "42", not "042". An empty `typed` leaves the selection as it is, and Enter then returns
        // the old "17".
        Type(dialog, c.typed);
        Press(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(answer.confirmed);
    EXPECT_EQ(answer.value, c.expected);
}

// The spaces and the markup must come back character for character; trimming the answer would turn
// "  42 " into "42" and fail the second row.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, InputQueryTyping,
    ::testing::Values(TypingCase{"ReplacesTheSelectedValue", "0", "42", "42"},
                      TypingCase{"KeepsSpaces", "0", "  42 ", "  42 "},
                      TypingCase{"KeepsMarkupAsText", "0", "<b>x</b>", "<b>x</b>"},
                      TypingCase{"NothingTypedKeepsTheValue", "17", "", "17"},
                      TypingCase{"FillsAnEmptyBox", "", "abc", "abc"}),
    RowName());

struct Closing : NamedRow {
    // Does the whole closing, including any Tabs needed to move the focus first.
    std::function<void(QDialog&)> close;
    bool confirms;
};

class InputQueryClosing : public ::testing::TestWithParam<Closing> {};

TEST_P(InputQueryClosing, OnlyOkKeepsWhatWasTyped)
{
    const Closing& c = GetParam();
    const Answer answer = AskWith(QStringLiteral("0"), [&](QDialog& dialog) {
        Type(dialog, QStringLiteral("55"));
        c.close(dialog);
    });
    EXPECT_EQ(answer.confirmed, c.confirms);
    // "55" is typed over "0" in every row, so "0" coming back after a cancel shows that the typed
    // text never reached the caller's variable.
    EXPECT_EQ(answer.value, c.confirms ? QStringLiteral("55") : QStringLiteral("0"));
}

// One Tab from the box reaches OK and two reach Cancel. Enter follows the focus: on Cancel it
// cancels, even though OK is the default button when the dialog opens.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, InputQueryClosing,
    ::testing::Values(
        Closing{"EnterInTheBox", [](QDialog& d) { Press(d, Qt::Key_Return); }, true},
        Closing{"KeypadEnterInTheBox", [](QDialog& d) { Press(d, Qt::Key_Enter, Qt::KeypadModifier); }, true},
        Closing{"ClickOk", [](QDialog& d) { Click(d, "ok"); }, true},
        Closing{"EnterOnFocusedOk", [](QDialog& d) { Press(d, Qt::Key_Tab); Press(d, Qt::Key_Return); }, true},
        Closing{"SpaceOnFocusedOk", [](QDialog& d) { Press(d, Qt::Key_Tab); Press(d, Qt::Key_Space); }, true},
        Closing{"EscInTheBox", [](QDialog& d) { Press(d, Qt::Key_Escape); }, false},
        Closing{"EscOnFocusedOk", [](QDialog& d) { Press(d, Qt::Key_Tab); Press(d, Qt::Key_Escape); }, false},
        Closing{"ClickCancel", [](QDialog& d) { Click(d, "cancel"); }, false},
        Closing{"EnterOnFocusedCancel",
                [](QDialog& d) { Press(d, Qt::Key_Tab); Press(d, Qt::Key_Tab); Press(d, Qt::Key_Return); }, false},
        Closing{"SpaceOnFocusedCancel",
                [](QDialog& d) { Press(d, Qt::Key_Tab); Press(d, Qt::Key_Tab); Press(d, Qt::Key_Space); }, false},
        Closing{"CloseBox", [](QDialog& d) { CloseBox(d); }, false}),
    RowName());


// They do nothing in the entry dialog, wherever the focus is.
class InputQueryHeldModifier : public ::testing::TestWithParam<HeldKey> {};

TEST_P(InputQueryHeldModifier, LeavesTheDialogOpen)
{
    const HeldKey& held = GetParam();
    const Answer answer = AskWith(QStringLiteral("0"), [&](QDialog& dialog) {
        Type(dialog, QStringLiteral("55"));
        // Zero Tabs leaves the focus in the box, so the same steps serve all three places.
        for (int i = 0; i < held.tabs; ++i)
            Press(dialog, Qt::Key_Tab);
        Press(dialog, held.key, held.modifier);
        // Checked before Escape, since afterwards the dialog is closed whatever the held key did.
        // The answer checked below is then the one Escape gives.
        EXPECT_TRUE(dialog.isVisible());
        Press(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(answer.confirmed);
    EXPECT_EQ(answer.value, QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, InputQueryHeldModifier,
                         ::testing::ValuesIn(HeldKeys({{"InTheBox", 0}, {"OnOk", 1}, {"OnCancel", 2}})),
                         RowName());

struct LongText : NamedRow {
    // Matters in the row that passes 300 characters in as the value; the others start from "0",
    // which the new text replaces.
    QString initial;
    // Puts the overlong text in the box by one particular route. It does not press Enter; the test
    // does that for every row.
    std::function<void(QDialog&)> fill;
};

class InputQueryLength : public ::testing::TestWithParam<LongText> {};

TEST_P(InputQueryLength, KeepsAtMost255Characters)
{
    const LongText& c = GetParam();
    const Answer answer = AskWith(c.initial, [&](QDialog& dialog) {
        c.fill(dialog);
        Press(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(answer.confirmed);
    // Each route offers 300 characters, so 45 have to be dropped. An exact 255 also catches a box
    // that refuses overlong text altogether or keeps the old "0" beside the new text.
    EXPECT_EQ(answer.value.size(), 255);
}

// Typing, pasting, inserting from code and the initial value reach the line edit in different
// ways, so the limit is checked on each. The last row fills nothing: its text is already too long
// when the dialog opens.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, InputQueryLength,
    ::testing::Values(LongText{"Typed", "0", [](QDialog& d) { Type(d, QString(300, u'7')); }},
                      LongText{"Pasted", "0",
                               [](QDialog& d) {
                                   QApplication::clipboard()->setText(QString(300, u'8'));
                                   Press(d, Qt::Key_V, Qt::ControlModifier);
                               }},
                      LongText{"Inserted", "0", [](QDialog& d) { EditBox(d)->insert(QString(300, u'9')); }},
                      LongText{"GivenAsTheValue", QString(300, u'6'), [](QDialog&) {}}),
    RowName());

// The counterpart of the GivenAsTheValue row: the box cuts the text to 255 characters, but that
// cut may reach the caller only on confirmation. After Escape all 300 must still be there.
TEST(InputQuery, CancelKeepsAValueLongerThanTheBoxHolds)
{
    const QString initial(300, u'6');
    const Answer answer = AskWith(initial, [](QDialog& dialog) { Press(dialog, Qt::Key_Escape); });
    EXPECT_FALSE(answer.confirmed);
    EXPECT_EQ(answer.value, initial);
}

TEST(InputQuery, OpensOnTheWholeValueAndTabsFromBoxToOkToCancel)
{
    AskWith(QStringLiteral("123"), [](QDialog& dialog) {
        QLineEdit* edit = EditBox(dialog);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->selectedText(), QStringLiteral("123"));

        // Lists where each Tab should land, starting from the box. The box comes last because the
        // third Tab has to wrap round to it.
        const QWidget* expectedOrder[] = {dialog.findChild<QPushButton*>("ok"),
                                          dialog.findChild<QPushButton*>("cancel"), edit};
        for (const QWidget* expected : expectedOrder) {
            Press(dialog, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), expected);
        }
        Press(dialog, Qt::Key_Escape);
    });
}

struct Prompt : NamedRow {
    QString text;
};

class InputQueryLayout : public ::testing::TestWithParam<Prompt> {};

TEST_P(InputQueryLayout, StacksPromptBoxAndCentredButtons)
{
    // Taken out of the parameter first, as it is both passed to the query and compared with what
    // the label shows.
    const QString prompt = GetParam().text;
    AskWith(QStringLiteral("0"), [&](QDialog& dialog) {
        QLabel* label = Label(dialog, "prompt");
        QLineEdit* edit = EditBox(dialog);
        auto* ok = dialog.findChild<QPushButton*>("ok");
        auto* cancel = dialog.findChild<QPushButton*>("cancel");
        ASSERT_TRUE(label && edit && ok && cancel);

        EXPECT_EQ(label->text(), prompt);
        EXPECT_EQ(label->geometry().topLeft(), QPoint(8, 8));
        // The prompt shows whole, on one line, above a box as wide as the content.
        EXPECT_EQ(label->height(), label->fontMetrics().height());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(prompt));
        EXPECT_GT(edit->y(), label->geometry().bottom());
        EXPECT_EQ(edit->x(), 8);
        // QRect::right() is x + width - 1, so this means a margin of 8 pixels on the right, equal
        // to the left one. In a dialog 196 wide the box ends at pixel 187 and pixels 188 to 195
        // stay free.
        EXPECT_EQ(edit->geometry().right(), dialog.width() - 9);
        // A minimum and not an exact width, because a long prompt widens the dialog and the box
        // with it.
        EXPECT_GE(edit->width(), 180);

        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(ok->size(), QSize(75, 25));
        EXPECT_EQ(cancel->size(), QSize(75, 25));
        EXPECT_GT(ok->y(), edit->geometry().bottom());
        EXPECT_EQ(ok->y(), cancel->y());
        EXPECT_LT(ok->geometry().right(), cancel->x());
        // Compares the free space left of OK with that right of Cancel. The pair can be a pixel
        // off centre when the space left over is odd.
        EXPECT_NEAR(ok->x(), dialog.width() - 1 - cancel->geometry().right(), 1);
        EXPECT_EQ(dialog.height() - 1 - cancel->geometry().bottom(), 8);
        Press(dialog, Qt::Key_Escape);
    }, prompt);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, InputQueryLayout,
    ::testing::Values(Prompt{"Short", QStringLiteral("Proponi un numero")},
                      Prompt{"Long", QStringLiteral("Proponi un numero da zero a cento, estremi compresi")}),
    RowName());

TEST(InputQuery, TellsAssistiveTechnologyWhatEachPartIs)
{
    AskWith(QStringLiteral("0"), [](QDialog& dialog) {
        // The box is expected to carry the prompt as its name, so that a screen reader announces
        // the question on reaching it and not just the value "0".
        const struct {
            QObject* widget;
            QAccessible::Role role;
            QString name;
        } parts[] = {
            {&dialog, QAccessible::Dialog, QStringLiteral("Indovina")},
            {Label(dialog, "prompt"), QAccessible::StaticText, QStringLiteral("Proponi un numero")},
            {EditBox(dialog), QAccessible::EditableText, QStringLiteral("Proponi un numero")},
            {dialog.findChild<QPushButton*>("ok"), QAccessible::Button, QStringLiteral("OK")},
            {dialog.findChild<QPushButton*>("cancel"), QAccessible::Button, QStringLiteral("Cancel")},
        };
        for (const auto& part : parts) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(part.widget);
            // The name is printed with each failure because all five parts go through the same
            // lines.
            ASSERT_NE(accessible, nullptr) << part.name.toStdString();
            EXPECT_EQ(accessible->role(), part.role) << part.name.toStdString();
            EXPECT_EQ(accessible->text(QAccessible::Name), part.name);
        }
        Press(dialog, Qt::Key_Escape);
    });
}

} // namespace
