/*
 * Drives the text-entry query and the message boxes as a player would, and checks their answers,
 * layout, accessibility and look. A test hands its steps to a DialogSequence and then calls the
 * function that opens the dialog; the steps act on the open dialog, and the call returns once they
 * have closed it. AskWith, InspectMessage and EveryDialog::Inspect wrap that order for the tests.
 * The last part runs the same checks on each kind of dialog, under application-wide settings that
 * its fixture changes and puts back.
 */
#include "DialogSequence.h"
#include "NamedRows.h"
#include "QtPrinters.h"

#include "desktop/ApplicationTitle.h"
#include "dialogs/InputQuery.h"
#include "dialogs/MessageDialog.h"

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
#include <vector>

namespace {

// The dialogs' font as designed: the system font of 8 points, 11 pixels high
// at 96 dpi, drawn in the stand-in family at 20/19 of that.
const QString kDialogFamily = QStringLiteral("DejaVu Sans Condensed");
// 11 pixels times 20/19 is about 11.6, which rounds to 12.
constexpr int kDialogPixelSize = 12;

// Lets a test measure text before a dialog exists. The size is set in pixels, so the screen's dpi
// does not alter the measurements.
QFont DesignedDialogFont()
{
    QFont font(kDialogFamily);
    font.setPixelSize(kDialogPixelSize);
    return font;
}

// Keys go to the dialog's window, as the desktop delivers them, and reach
// whichever widget has the focus.
void Press(QDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(dialog.windowHandle(), key, modifiers);
}

void Type(QDialog& dialog, const QString& text)
{
    // Unlike Press, this sends the characters straight to the focused widget, so the text box must
    // have the focus when it is called.
    QTest::keyClicks(dialog.focusWidget(), text);
}

void Click(QDialog& dialog, const char* buttonName)
{
    auto* button = dialog.findChild<QPushButton*>(buttonName);
    // ADD_FAILURE does not leave the function, so the return keeps a null button from reaching
    // mouseClick.
    if (!button) {
        ADD_FAILURE() << "no button " << buttonName;
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

// What the window manager does when the close box is clicked.
void CloseBox(QDialog& dialog)
{
    dialog.windowHandle()->close();
}

QLabel* Label(QDialog& dialog, const char* name)
{
    // Gives null when the dialog has no label of that object name; the plain message box test
    // relies on this to show that there is no icon.
    return dialog.findChild<QLabel*>(name);
}

QLineEdit* EditBox(QDialog& dialog)
{
    return dialog.findChild<QLineEdit*>("value");
}

// Makes text that can wrap at its spaces. Words(57) is 57 times 6 letters plus 56 spaces, 398
// characters.
QString Words(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("parola");
    return words.join(u' ');
}

// --- The text-entry query --------------------------------------------------

struct Answer {
    // What InputQuery returned; `value` is the string it was given to edit, as it stood
    // afterwards.
    bool confirmed;
    QString value;
};

// Opens the query on `initial`, plays `steps` on it and tells what came back.
Answer AskWith(const QString& initial, std::function<void(QDialog&)> steps,
               const QString& prompt = QStringLiteral("Proponi un numero"))
{
    // Has to exist before InputQuery is called, since that call does not return until the dialog
    // is closed.
    DialogSequence script(std::move(steps));
    // Starting from `initial` lets a caller see whether a cancelled query left the string alone.
    Answer answer{false, initial};
    answer.confirmed = InputQuery(QStringLiteral("Indovina"), prompt, answer.value);
    return answer;
}

// The first string of a row fills the NamedRow base; the other three follow in the order of the
// fields.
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
        // The box opens with its value selected, so typing replaces it: "0" with "42" typed gives
        // "42", not "042". Typing nothing leaves "17" as it was.
        Type(dialog, c.typed);
        Press(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(answer.confirmed);
    EXPECT_EQ(answer.value, c.expected);
}

// The rows with spaces and markup would fail if the query trimmed its answer or read it as rich
// text.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, InputQueryTyping,
    ::testing::Values(TypingCase{"ReplacesTheSelectedValue", "0", "42", "42"},
                      TypingCase{"KeepsSpaces", "0", "  42 ", "  42 "},
                      TypingCase{"KeepsMarkupAsText", "0", "<b>x</b>", "<b>x</b>"},
                      TypingCase{"NothingTypedKeepsTheValue", "17", "", "17"},
                      TypingCase{"FillsAnEmptyBox", "", "abc", "abc"}),
    RowName());

struct Closing : NamedRow {
    std::function<void(QDialog&)> close;
    // Whether this way of closing counts as OK; it decides both the expected return value and the
    // expected text.
    bool confirms;
};

class InputQueryClosing : public ::testing::TestWithParam<Closing> {};

TEST_P(InputQueryClosing, OnlyOkKeepsWhatWasTyped)
{
    const Closing& c = GetParam();
    const Answer answer = AskWith(QStringLiteral("0"), [&](QDialog& dialog) {
        // The typed text differs from the initial "0", so a kept answer and a dropped one cannot
        // be mistaken for each other.
        Type(dialog, QStringLiteral("55"));
        c.close(dialog);
    });
    EXPECT_EQ(answer.confirmed, c.confirms);
    // After a cancel the caller's string must still be "0", although the box held "55" when the
    // dialog closed.
    EXPECT_EQ(answer.value, c.confirms ? QStringLiteral("55") : QStringLiteral("0"));
}

// From the box, one Tab reaches OK and two reach Cancel. Enter on a focused Cancel must cancel
// even though OK is the default button. The keypad's Enter is a key of its own and carries
// KeypadModifier, which must not be treated like a held Shift, Ctrl or Alt.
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

// Enter and Esc with Shift, Ctrl or Alt held.
struct HeldKey : NamedRow {
    Qt::KeyboardModifier modifier;
    Qt::Key key;
    int tabs; // how many Tabs move the focus to where the key is pressed
};

// Each modifier with each key, at each of `places`, named by where it is.
std::vector<HeldKey> HeldKeys(const std::vector<std::pair<std::string, int>>& places)
{
    // Row names are joined from these strings, the key's name and the place, as in
    // "ShiftEnterInTheBox". Test names have to be unique within a suite and free of spaces and
    // punctuation, so new entries must keep to that.
    const std::pair<const char*, Qt::KeyboardModifier> modifiers[] = {
        {"Shift", Qt::ShiftModifier}, {"Ctrl", Qt::ControlModifier}, {"Alt", Qt::AltModifier}};
    const std::pair<const char*, Qt::Key> keys[] = {{"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape}};
    std::vector<HeldKey> rows;
    // Gives six rows for each place: three modifiers times two keys.
    for (const auto& [modifierName, modifier] : modifiers)
        for (const auto& [keyName, key] : keys)
            for (const auto& [place, tabs] : places)
                rows.push_back({modifierName + std::string(keyName) + place, modifier, key, tabs});
    return rows;
}

// They do nothing in the entry dialog, wherever the focus is.
class InputQueryHeldModifier : public ::testing::TestWithParam<HeldKey> {};

TEST_P(InputQueryHeldModifier, LeavesTheDialogOpen)
{
    const HeldKey& held = GetParam();
    const Answer answer = AskWith(QStringLiteral("0"), [&](QDialog& dialog) {
        Type(dialog, QStringLiteral("55"));
        for (int i = 0; i < held.tabs; ++i)
            Press(dialog, Qt::Key_Tab);
        // The dialog must survive this key. Had a held Enter confirmed it, the answer below would
        // also come back as confirmed with "55".
        Press(dialog, held.key, held.modifier);
        EXPECT_TRUE(dialog.isVisible());
        // A plain Esc ends the query, as the held key is expected to leave it open and AskWith
        // would otherwise keep waiting.
        Press(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(answer.confirmed);
    EXPECT_EQ(answer.value, QStringLiteral("0"));
}

// Three places make 18 rows. The numbers are Tab presses from the box, so they depend on the tab
// order of box, OK, Cancel.
INSTANTIATE_TEST_SUITE_P(Dialogs, InputQueryHeldModifier,
                         ::testing::ValuesIn(HeldKeys({{"InTheBox", 0}, {"OnOk", 1}, {"OnCancel", 2}})),
                         RowName());

struct LongText : NamedRow {
    QString initial;
    // Puts the overlong text in the box by one route; it does nothing when `initial` is itself the
    // long text.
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
    // Each row offers 300 characters, so a length of exactly 255 shows that the limit cut the text
    // and that no more than necessary was lost.
    EXPECT_EQ(answer.value.size(), 255);
}

// Typing, pasting, inserting from code and the starting value reach the box in different ways, and
// the limit has to hold for each.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, InputQueryLength,
    ::testing::Values(LongText{"Typed", "0", [](QDialog& d) { Type(d, QString(300, u'7')); }},
                      LongText{"Pasted", "0",
                               [](QDialog& d) {
                                   // Filled just before the paste, because the clipboard is shared
                                   // by the whole application and may hold something else.
                                   QApplication::clipboard()->setText(QString(300, u'8'));
                                   Press(d, Qt::Key_V, Qt::ControlModifier);
                               }},
                      LongText{"Inserted", "0", [](QDialog& d) { EditBox(d)->insert(QString(300, u'9')); }},
                      LongText{"GivenAsTheValue", QString(300, u'6'), [](QDialog&) {}}),
    RowName());

// The box cuts a 300 character value to 255, as the GivenAsTheValue row shows. Cancelling must
// still leave the caller's string at its full 300, so the cut text may be written back on OK but
// not on Esc.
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

        // The focus starts in the box, so the first Tab should land on OK. The box comes last to
        // show that a third Tab wraps round to it.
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
    const QString prompt = GetParam().text;
    // The prompt is also passed to AskWith as its last argument, since the default there would put
    // up the same short text for both rows.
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
        // A label narrower than the text's advance would cut the prompt off.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(prompt));
        EXPECT_GT(edit->y(), label->geometry().bottom());
        EXPECT_EQ(edit->x(), 8);
        // QRect::right() is the last column inside the rectangle, x + width - 1. In a dialog 196
        // wide, a box at 8 that is 180 wide ends at 187, which is 196 - 9 and leaves a margin of
        // 8.
        EXPECT_EQ(edit->geometry().right(), dialog.width() - 9);
        EXPECT_GE(edit->width(), 180);

        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(ok->size(), QSize(75, 25));
        EXPECT_EQ(cancel->size(), QSize(75, 25));
        EXPECT_GT(ok->y(), edit->geometry().bottom());
        EXPECT_EQ(ok->y(), cancel->y());
        EXPECT_LT(ok->geometry().right(), cancel->x());
        // Compares the space left of OK with the space right of Cancel. With 196 pixels and the
        // buttons 6 apart, OK starts at 20 and Cancel ends at 175, leaving 196 - 1 - 175 = 20. The
        // tolerance covers an odd pixel that cannot be split.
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
        // The text box has no caption of its own, so it is expected to carry the prompt's text as
        // its name.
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
            // A part that was not found is null here and yields a null interface, so the assertion
            // below reports it by name.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(part.widget);
            ASSERT_NE(accessible, nullptr) << part.name.toStdString();
            EXPECT_EQ(accessible->role(), part.role) << part.name.toStdString();
            EXPECT_EQ(accessible->text(QAccessible::Name), part.name);
        }
        Press(dialog, Qt::Key_Escape);
    });
}

// --- The message boxes -----------------------------------------------------

struct Dismissal : NamedRow {
    // One way of closing the box; after it returns the box must already be hidden.
    std::function<void(QDialog&)> dismiss;
};

class MessageBoxClosing : public ::testing::TestWithParam<Dismissal> {};

TEST_P(MessageBoxClosing, OkCloses)
{
    const Dismissal& c = GetParam();
    DialogSequence script([&](QDialog& dialog) {
        c.dismiss(dialog);
        // Checked inside the step, straight after the key or click, as ShowMessage hands this test
        // no answer to compare.
        EXPECT_FALSE(dialog.isVisible());
    });
    ShowMessage(QStringLiteral("Hai indovinato!"));
}

// With a single button, Esc and the close box do the same as OK. Space works because OK has the
// focus when the box opens.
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
        EXPECT_TRUE(dialog.isVisible());
        // Closes the box that the held key left open, so that ShowMessage can return.
        Press(dialog, Qt::Key_Escape);
    });
    ShowMessage(QStringLiteral("Hai indovinato!"));
}

// A message box has one place to press keys, so the place name is left empty and the names end
// with the key, as in "CtrlEsc". The test does not read the number of Tabs.
INSTANTIATE_TEST_SUITE_P(Dialogs, MessageBoxHeldModifier, ::testing::ValuesIn(HeldKeys({{"", 0}})), RowName());

// Runs `check` on the message box that ShowMessage opens for `text`.
void InspectMessage(const QString& text, std::function<void(QDialog&)> check)
{
    DialogSequence script([&](QDialog& dialog) {
        check(dialog);
        // Sent after the check, so the checks passed in here should leave the box open.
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
        // ShowMessage puts up no icon; the stop sign belongs to ShowErrorBox.
        EXPECT_EQ(Label(dialog, "icon"), nullptr);
        EXPECT_FALSE(label->wordWrap());
        EXPECT_EQ(label->geometry().topLeft(), QPoint(12, 12));
        EXPECT_EQ(label->height(), label->fontMetrics().height());
        EXPECT_NEAR(label->width(), label->fontMetrics().horizontalAdvance(text), 1);
        // 24 is the margin of 12 on each side, so the box is no wider than its text needs.
        EXPECT_EQ(dialog.width(), label->width() + 24);
        EXPECT_GT(ok->y(), label->geometry().bottom());
        EXPECT_NEAR(ok->x(), dialog.width() - 1 - ok->geometry().right(), 1);
        EXPECT_EQ(QApplication::focusWidget(), ok);
    });
}

// OK is 75 pixels wide, and with 12 on each side that sets a least width of 99 however short the
// text is.
TEST(MessageBox, ATextShorterThanOkIsAsWideAsOk)
{
    InspectMessage(QStringLiteral("Sì"), [](QDialog& dialog) {
        EXPECT_EQ(dialog.width(), 75 + 24);
    });
}

TEST(MessageBox, LongTextWrapsAtHalfThePrimaryScreen)
{
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const QString text = Words(57); // about 400 characters
    InspectMessage(text, [&](QDialog& dialog) {
        QLabel* label = Label(dialog, "text");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->wordWrap());
        EXPECT_EQ(label->width(), half);
        // Measures the same text wrapped at the same width. The height of 10000 is just room
        // enough that it does not limit the result.
        const QRect wrapped = label->fontMetrics().boundingRect(QRect(0, 0, half, 10000), Qt::TextWordWrap, text);
        EXPECT_EQ(label->height(), wrapped.height());
        // Guards the comparison above: the text really has to run past two lines for it to say
        // anything about wrapping.
        EXPECT_GT(label->height(), 2 * label->fontMetrics().height());
        EXPECT_EQ(dialog.width(), half + 24);
    });
}

TEST(MessageBox, WrapsOnlyTextWiderThanHalfThePrimaryScreen)
{
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    // Has to be the font the dialogs draw with, or the limit found below would not match the
    // label's.
    const QFontMetrics metrics(DesignedDialogFont());
    QString widestOneLiner = QStringLiteral("x");
    // Grows the word until one more letter would pass the limit. If an x were 7 pixels and half
    // the screen 320, it would stop at 45 letters, 315 pixels, since 46 need 322.
    while (metrics.horizontalAdvance(widestOneLiner + u'x') <= half)
        widestOneLiner += u'x';

    // The second text adds a space and two letters, which always pass the limit because a single
    // letter already would. The space gives the label a place to break, so exactly two lines
    // result.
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
            // An unwrapped label may be a few pixels narrower than half the screen, so its width
            // is not compared.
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
        // From left to right: margin, icon, gap, text, margin. A label 320 wide makes the box 388
        // wide.
        EXPECT_EQ(dialog.width(), 12 + 32 + 12 + label->width() + 12);
        Press(dialog, Qt::Key_Return);
    });
    ShowErrorBox(QStringLiteral("Errore"), text);
}

TEST(MessageBox, TellsAssistiveTechnologyItsText)
{
    const QString text = QStringLiteral("Hai indovinato!");
    // A message has no title or prompt beside it, so the label's accessible name must be the whole
    // message.
    InspectMessage(text, [&](QDialog& dialog) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Label(dialog, "text"));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::StaticText);
        EXPECT_EQ(accessible->text(QAccessible::Name), text);
    });
}

// --- What every dialog shares ----------------------------------------------

struct DialogKind : NamedRow {
    QString caption;
    // Opens the dialog showing `text`: its prompt or its message.
    std::function<void(const QString& text)> open;
    // Object name of the label that holds the text: the query calls it "prompt", the message boxes
    // "text".
    const char* textLabel;
};

// ShowMessage takes no caption of its own; the tests expect this one because SetUp makes it the
// application's title.
const QString kTitle = QStringLiteral("Trambello");

// A new kind of dialog added here runs through each EveryDialog test. Its `open` must not return
// before the dialog is closed, as Inspect keeps its steps alive just for that long.
const DialogKind kDialogKinds[] = {
    {"InputQuery", QStringLiteral("Indovina"),
     [](const QString& text) {
         QString value = QStringLiteral("0");
         InputQuery(QStringLiteral("Indovina"), text, value);
     },
     "prompt"},
    {"ShowMessage", kTitle, [](const QString& text) { ShowMessage(text); }, "text"},
    {"ShowErrorBox", QStringLiteral("Errore"),
     [](const QString& text) { ShowErrorBox(QStringLiteral("Errore"), text); }, "text"},
};

// The program's own window font, colours and icon differ from the dialogs'.
class EveryDialog : public ::testing::TestWithParam<DialogKind> {
protected:
    // Gives the application settings that would be noticed if they leaked into a dialog: a large
    // serif font, a teal window colour and a red icon.
    void SetUp() override
    {
        QFont windowFont(QStringLiteral("DejaVu Serif"));
        windowFont.setPixelSize(21);
        QApplication::setFont(windowFont);

        // Starts from the saved palette, so just the two roles set below change. Window and Button
        // get different colours so that a test can tell which of them painted a dialog's face.
        QPalette palette = savedPalette_;
        palette.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
        palette.setColor(QPalette::Button, QColor(0xd4, 0xd0, 0xc8));
        QApplication::setPalette(palette);

        QPixmap red(16, 16);
        red.fill(Qt::red);
        QApplication::setWindowIcon(QIcon(red));
        SetApplicationTitle(kTitle);
    }

    // Font, palette, icon and title belong to the whole application and would otherwise carry over
    // into later tests in the same process.
    void TearDown() override
    {
        QApplication::setFont(savedFont_);
        QApplication::setPalette(savedPalette_);
        QApplication::setWindowIcon(QIcon());
        SetApplicationTitle(QString());
    }

    // Opens the dialog for `text`, runs `check` on it and closes it.
    void Inspect(const QString& text, std::function<void(QDialog&)> check)
    {
        // Built before `open` is called and destroyed after it returns, so the captured `check`
        // outlives its use.
        DialogSequence script([&](QDialog& dialog) {
            check(dialog);
            Press(dialog, Qt::Key_Escape);
        });
        GetParam().open(text);
    }

private:
    // Read while the fixture is constructed, which happens before SetUp changes them. Moving these
    // reads into SetUp after the changes would save the wrong values.
    QFont savedFont_ = QApplication::font();
    QPalette savedPalette_ = QApplication::palette();
};

TEST_P(EveryDialog, HasACaptionWithOnlyACloseBoxAndAFixedSize)
{
    Inspect(QStringLiteral("Proponi un numero"), [this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), GetParam().caption);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->text(QAccessible::Name), GetParam().caption);
        const Qt::WindowFlags flags = dialog.windowFlags();
        // The flags hold the window type and the hints together; the mask leaves the type alone
        // for the comparison.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        // Qt pairs the close box with the system menu hint itself.
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                              | Qt::WindowContextHelpButtonHint));
        // Equal minimum and maximum sizes are what keep the player from resizing the dialog.
        EXPECT_EQ(dialog.minimumSize(), dialog.size());
        EXPECT_EQ(dialog.maximumSize(), dialog.size());
        EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    });
}

// The window the player is using owns the dialog, so that the desktop keeps
// the dialog over it; the dialog stays a window of its own, in its own look,
// and still in the middle of the screen.
TEST_P(EveryDialog, BelongsToTheWindowInUse)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("TRAMBELLO"));
    window.setGeometry(10, 10, 200, 100);
    window.show();
    // Activation arrives from the window system some time after show(), and the dialog looks for
    // its owner when it opens, so the test waits first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Inspect(QStringLiteral("Proponi un numero"), [&](QDialog& dialog) {
        EXPECT_EQ(dialog.parentWidget(), &window);
        EXPECT_TRUE(dialog.isWindow());
        EXPECT_EQ(dialog.windowHandle()->transientParent(), window.windowHandle());
        EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
        // The owner uses the application's serif font, so this shows that having a parent did not
        // change the dialog's font.
        EXPECT_EQ(QFontInfo(dialog.font()).family(), kDialogFamily);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The owner's centre is at x = 109, so on a wider screen a dialog centred over its owner
        // would fail here. One pixel is allowed for whole-number halving.
        EXPECT_NEAR(dialog.frameGeometry().center().x(), screen.center().x(), 1);
    });
}

TEST_P(EveryDialog, BelongsToNoWindowBeforeAnyIsUp)
{
    Inspect(QStringLiteral("Proponi un numero"), [](QDialog& dialog) {
        // No window is shown in this test, so there is none to own the dialog.
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        EXPECT_EQ(dialog.windowHandle()->transientParent(), nullptr);
    });
}

TEST_P(EveryDialog, IsCentredOnTheScreen)
{
    Inspect(QStringLiteral("Proponi un numero"), [](QDialog& dialog) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Uses the frame's geometry, so any border the desktop adds is part of what is centred.
        EXPECT_NEAR(dialog.frameGeometry().center().x(), screen.center().x(), 1);
        EXPECT_NEAR(dialog.frameGeometry().center().y(), screen.center().y(), 1);
    });
}

TEST_P(EveryDialog, KeepsTheSystemLookWhateverTheWindowsUse)
{
    Inspect(QStringLiteral("Proponi un numero"), [](QDialog& dialog) {
        // Without this the loop below could pass merely because the application's font happened to
        // be the dialogs' own.
        ASSERT_NE(QFontInfo(QApplication::font()).family(), kDialogFamily);
        for (const QWidget* part : dialog.findChildren<QWidget*>()) {
            const QFontInfo used(part->font());
            EXPECT_EQ(used.family(), kDialogFamily) << part->objectName().toStdString();
            EXPECT_EQ(used.pixelSize(), kDialogPixelSize) << part->objectName().toStdString();
        }
        const QImage face = dialog.grab().toImage();
        // Pixel (2, 2) lies inside the margin of 8 or 12 pixels, where no label or button covers
        // the face. It must show the Button colour, not the teal of Window.
        EXPECT_EQ(face.pixelColor(2, 2), QApplication::palette().color(QPalette::Button));

        // What the window manager is given: the program's icon stands in for a null one.
        const QImage icon = dialog.windowHandle()->icon().pixmap(16, 16).toImage();
        // Stays true as long as each pixel is fully transparent; a single pixel of the
        // application's red icon turns it false.
        bool blank = true;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                blank = blank && icon.pixelColor(x, y).alpha() == 0;
        EXPECT_TRUE(blank);
    });
}

// What a label draws of its text, on white.
QImage Drawn(QLabel& label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Passing no flags leaves out the window background, so the image holds the label's own
    // drawing on white and the background colour cannot affect the comparison.
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// What a label of the same look draws for `text` taken as plain text.
QImage DrawnAsPlainText(const QLabel& like, const QString& text)
{
    // Has no parent and is never shown, so it would take the application's font and palette. The
    // settings below are copied from `like` so that how the text is read is the one thing left to
    // differ.
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(like.font());
    plain.setPalette(like.palette());
    plain.setAlignment(like.alignment());
    plain.setWordWrap(like.wordWrap());
    plain.setText(text);
    // Images of different sizes never compare equal, so the size has to match too.
    plain.setFixedSize(like.size());
    return Drawn(plain);
}

// The texts are data: markup and '&' show as they are.
TEST_P(EveryDialog, ShowsItsTextLiterally)
{
    for (const QString& text : {QStringLiteral("<b>x</b>"), QStringLiteral("<a href=x>y</a>"),
                                QStringLiteral("Tom & Jerry")}) {
        // Each text gets a dialog of its own, opened and closed within one pass of the loop.
        Inspect(text, [&, this](QDialog& dialog) {
            QLabel* label = Label(dialog, GetParam().textLabel);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            // The format alone does not prove what reaches the screen, so the drawn pixels are
            // compared as well.
            EXPECT_EQ(Drawn(*label), DrawnAsPlainText(*label, text));
            // Read as markup, "<b>x</b>" would need room for a single letter; the hint must cover
            // all eight characters.
            EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(text));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), text);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EveryDialog, ::testing::ValuesIn(kDialogKinds),
                         RowName());

} // namespace
