#include "NamedRows.h"

#include "ErrorReports.h"
#include "Exception.h"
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
    // Message boxes wrap at half the primary screen wherever they open; the
    // entry dialog's prompt runs as wide as half its own screen.
    bool wrapsAtHalfThePrimary;
    std::function<void(const QString& text)> open;
};

// What the dialog looked like while it was open.
struct Seen {
    QRect geometry;
    bool textWrapped = false;
    int textWidth = 0;
    int textLines = 0;
};

QScreen* ScreenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// Opens the dialog of `c` while `window`, on the wide screen, is the active
// window, and reads it before closing it.
Seen OpenFrom(QWidget& window, const DialogCase& c, const QString& text)
{
    Seen seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.geometry = dialog->geometry();
        if (const auto* label = dialog->findChild<QLabel*>(QLatin1String(c.textLabel))) {
            seen.textWrapped = label->wordWrap();
            seen.textWidth = label->width();
            seen.textLines = label->height() / label->fontMetrics().lineSpacing();
        }
        dialog->reject();
    });
    EXPECT_EQ(QApplication::activeWindow(), &window);
    c.open(text);
    return seen;
}

class DialogOnWideScreen : public ::testing::TestWithParam<DialogCase> {};

// The window the player uses is on the wide screen; the primary screen is
// the narrow one, beside it. A text some 800 pixels long is wider than
// half the primary (320) and narrower than half the wide screen (1200).
TEST_P(DialogOnWideScreen, OpensCentredThereAndWrapsMessagesAtHalfThePrimary)
{
    const DialogCase& c = GetParam();
    QScreen* wide = ScreenNamed(QStringLiteral("wide"));
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(primary->name(), QStringLiteral("narrow"));
    ASSERT_NE(primary->geometry().topLeft(), QPoint(0, 0));
    QWidget window;
    window.setScreen(wide);
    window.setGeometry(QRect(wide->geometry().topLeft() + QPoint(100, 100), QSize(400, 300)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const QString text = QString(100, QLatin1Char('w')).replace(QLatin1String("wwwww"), QLatin1String("wwww "));
    const Seen seen = OpenFrom(window, c, text);

    ASSERT_TRUE(seen.geometry.isValid()) << "no dialog opened";
    EXPECT_TRUE(wide->geometry().contains(seen.geometry)) << seen.geometry.x() << "," << seen.geometry.y();
    EXPECT_LE((seen.geometry.center() - wide->geometry().center()).manhattanLength(), 2);
    if (c.wrapsAtHalfThePrimary) {
        EXPECT_TRUE(seen.textWrapped);
        EXPECT_LE(seen.textWidth, primary->geometry().width() / 2);
        EXPECT_GE(seen.textLines, 2);
    } else {
        EXPECT_FALSE(seen.textWrapped);
        EXPECT_EQ(seen.textLines, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogOnWideScreen,
    ::testing::Values(DialogCase{"InputQuery", "prompt", false,
                                 [](const QString& text) {
                                     QString value;
                                     InputQuery(QStringLiteral("Indovina"), text, value);
                                 }},
                      DialogCase{"ShowMessage", "text", true, [](const QString& text) { ShowMessage(text); }},
                      DialogCase{"ErrorReport", "text", true,
                                 [](const QString& text) {
                                     ReportActionError(EConvertError(text.toStdString()));
                                 }}),
    RowName());

} // namespace
