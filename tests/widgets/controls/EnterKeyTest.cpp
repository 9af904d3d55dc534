/*
 * Types Enter with various modifiers into real, exposed windows and counts the clicks of the
 * button that should respond. Each test combines a place with a key case: Open builds the window
 * and says where the key goes and which button is watched. The two differ for the text box, where
 * the key has to travel to the dialog's default button.
 */
#include "NamedRows.h"

#include "controls/TButton.h"
#include "dialogs/DialogButton.h"
#include "dialogs/DialogFrame.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace {

struct EnterCase : NamedRow {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool presses;
};

// Keypad Enter carries KeypadModifier of its own accord, so a press cannot be recognised by the
// absence of modifiers alone. Meta does not block it either.
const EnterCase kEnterCases[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier, true},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, true},
    {"MetaReturn", Qt::Key_Return, Qt::MetaModifier, true},
    {"ShiftReturn", Qt::Key_Return, Qt::ShiftModifier, false},
    {"CtrlReturn", Qt::Key_Return, Qt::ControlModifier, false},
    {"AltReturn", Qt::Key_Return, Qt::AltModifier, false},
    {"ShiftKeypadEnter", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, false},
    {"CtrlKeypadEnter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, false},
};

// Where Enter is pressed: on the main window's push button, on a dialog's
// button, or in a dialog's text box, which leaves it to the default button.
enum class Place { MainWindowButton, DialogButton, DialogTextBox };

struct Window {
    // Owns the two widgets below, which are its children; moving the pointer leaves their
    // addresses valid.
    std::unique_ptr<QWidget> window;
    QPushButton* pressed; // the button Enter should press
    QWidget* focus;       // where Enter is typed
};

Window Open(Place place)
{
    if (place == Place::MainWindowButton) {
        auto window = std::make_unique<QWidget>();
        auto* button = new TButton(window.get());
        return {std::move(window), button, button};
    }
    auto dialog = std::make_unique<QDialog>();
    SetUpDialogFrame(*dialog, QStringLiteral("Prova"));
    auto* edit = new QLineEdit(dialog.get());
    auto* button = new ::DialogButton(QStringLiteral("OK"), dialog.get());
    button->setDefault(true);
    // The cast gives both branches a common type, as a button pointer and a line edit pointer have
    // none.
    QWidget* focus = place == Place::DialogButton ? static_cast<QWidget*>(button) : edit;
    return {std::move(dialog), button, focus};
}

class Enter : public ::testing::TestWithParam<std::tuple<Place, EnterCase>> {};

TEST_P(Enter, PressesOnlyWithoutShiftCtrlOrAlt)
{
    const auto& [place, c] = GetParam();
    const Window w = Open(place);
    w.window->show();
    // Focus and key handling depend on a window that is really on screen, so the key waits for
    // exposure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    w.focus->setFocus();
    QSignalSpy pressed(w.pressed, &QPushButton::clicked);
    QTest::keyClick(w.focus, c.key, c.modifiers);
    // The count is exact: a key handled by both the button and the dialog would click twice and
    // fail.
    EXPECT_EQ(pressed.count(), c.presses ? 1 : 0);
}

std::string PlaceName(Place place)
{
    switch (place) {
    case Place::MainWindowButton:
        return "MainWindowButton";
    case Place::DialogButton:
        return "DialogButton";
    case Place::DialogTextBox:
        return "DialogTextBox";
    }
    // Not reached for the three places; it gives the function a result on the remaining path.
    return "";
}

INSTANTIATE_TEST_SUITE_P(Keys, Enter,
                         ::testing::Combine(::testing::Values(Place::MainWindowButton, Place::DialogButton,
                                                              Place::DialogTextBox),
                                            ::testing::ValuesIn(kEnterCases)),
                         [](const auto& info) {
                             // The place comes first in the name because the same eight key cases
                             // recur in each of the three places, and test names must be unique.
                             return PlaceName(std::get<0>(info.param)) + "_" + TestName(std::get<1>(info.param).name);
                         });

} // namespace
