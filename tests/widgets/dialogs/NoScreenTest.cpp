// The dialogs' measures while no screen is connected, as between unplugging
// one monitor and plugging in another: Qt then gives a dialog no screen.

#include "PrivateDesktop.h"
#include "QtMessageCheck.h"
#include "QtPrinters.h"

#include "dialogs/DialogFrame.h"
#include "dialogs/PlainTextLabel.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(DialogWithoutScreen, TakesItsTextOnOneLineAndStaysWhereItIs)
{
    ASSERT_TRUE(QGuiApplication::screens().isEmpty());
    QDialog dialog;
    SetUpDialogFrame(dialog, QStringLiteral("trambello"));
    ASSERT_EQ(dialog.screen(), nullptr);

    // No half of a screen to wrap at: the longest text stays on one line.
    const QString text(400, QLatin1Char('w'));
    QLabel* label = NewPlainTextLabel(&dialog, text, HalfScreenWidth(dialog));
    EXPECT_FALSE(label->wordWrap());
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(text));
    // Nor half of a primary screen, where message boxes wrap.
    const QLabel* message = NewPlainTextLabel(&dialog, text, HalfPrimaryScreenWidth());
    EXPECT_FALSE(message->wordWrap());
    EXPECT_GE(message->width(), message->fontMetrics().horizontalAdvance(text));

    // Nowhere to centre it. Laid out as the game's dialogs are, so that it
    // has a size to fix.
    (new QVBoxLayout(&dialog))->addWidget(label); // owned by the dialog
    dialog.move(10, 20);
    FixSizeAndCentre(dialog);
    EXPECT_EQ(dialog.pos(), QPoint(10, 20));
}

} // namespace

// Qt's offscreen platform with no screen at all.
int main(int argc, char** argv)
{
    UsePrivateDesktop(":configfile=" NO_SCREENS_CONFIG);
    const QtMessageCheck messages;
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        QApplication app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    return QtMessageCheck::Judged(status);
}
