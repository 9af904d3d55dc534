/*
 * Checks, with two screens, that a modal dialog is measured for and placed on the screen of the
 * active window. The test activates a window on the second screen and opens the dialog with a long
 * text; a timer records what it looks like and rejects it, and the checks follow once the opening
 * call has returned.
 */
#include "NamedRows.h"

#include "dialogs/InputQuery.h"
#include "dialogs/MessageDialog.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct DialogCase : NamedRow {
    const char* textLabel; // the label showing the long text
    std::function<void(const QString& text)> open;
};

// What the dialog looked like while it was open.
struct Seen {
    QRect geometry;
    // Starts as true so that a label not found by its name fails the test.
    bool textWrapped = true;
};

class DialogOnWideScreen : public ::testing::TestWithParam<DialogCase> {};

// A text about 600 pixels long: wider than half the narrow primary screen,
// narrower than half the wide one.
TEST_P(DialogOnWideScreen, IsMeasuredForAndCentredOnTheScreenOfTheActiveWindow)
{
    const DialogCase& c = GetParam();
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    QScreen* wide = QGuiApplication::screens().at(1);
    QWidget window;
    window.setScreen(wide);
    window.setGeometry(QRect(wide->geometry().topLeft() + QPoint(100, 100), QSize(400, 300)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::activeWindow(), &window);

    Seen seen;
    // Queued before the dialog opens, because c.open() does not return while the dialog is up: the
    // timer fires in the dialog's event loop, and reject() lets c.open() return.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.geometry = dialog->geometry();
        if (const auto* label = dialog->findChild<QLabel*>(QLatin1String(c.textLabel)))
            seen.textWrapped = label->wordWrap();
        dialog->reject();
    });
    // Twenty groups of four letters and a space, so the text has places to wrap.
    c.open(QString(100, QLatin1Char('w')).replace(QLatin1String("wwwww"), QLatin1String("wwww ")));

    ASSERT_TRUE(seen.geometry.isValid()) << "no dialog opened";
    EXPECT_TRUE(wide->geometry().contains(seen.geometry)) << seen.geometry.x() << "," << seen.geometry.y();
    // The offsets across and down are added, so one pixel off in both still passes.
    EXPECT_LE((seen.geometry.center() - wide->geometry().center()).manhattanLength(), 2);
    EXPECT_FALSE(seen.textWrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogOnWideScreen,
    ::testing::Values(DialogCase{"InputQuery", "prompt",
                                 [](const QString& text) {
                                     QString value;
                                     InputQuery(QStringLiteral("Indovina"), text, value);
                                 }},
                      DialogCase{"ShowMessage", "text", [](const QString& text) { ShowMessage(text); }}),
    RowName());

} // namespace
