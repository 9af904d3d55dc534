/*
 * Checks the caption bar that DrawOwnCaption adds to a dialog in place of the platform's frame.
 * The fixture builds a dialog around one button, notes its size, adds the bar and shows it. The
 * tests then read the layout, send mouse events to the dialog itself and look at its pixels. They
 * find the bar through the dialog's top contents margin.
 */
#include "dialogs/DialogCaption.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A dialog with one button, its caption bar drawn by the program, shown.
class OwnCaption : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog_.setWindowTitle(QStringLiteral("Proponi un numero"));
        // What the dialogs ask of a platform's frame, which the bar replaces.
        dialog_.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::WindowCloseButtonHint);
        auto* layout = new QVBoxLayout(&dialog_);
        layout->setContentsMargins(0, 0, 0, 0);
        button_ = new QPushButton(QStringLiteral("OK"), &dialog_);
        layout->addWidget(button_);
        // Taken before the bar is added; with zero margins it is just the button's size.
        plainSize_ = dialog_.sizeHint();
        DrawOwnCaption(dialog_);
        dialog_.setFixedSize(dialog_.sizeHint());
        dialog_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
    }

    int BarHeight() const { return dialog_.contentsMargins().top(); }
    // Takes the close box as a square at the right end: a 20 pixel bar on a 100 pixel dialog gives
    // (90, 10).
    QPoint CloseBoxCentre() const { return QPoint(dialog_.width() - BarHeight() / 2, BarHeight() / 2); }

    QDialog dialog_;
    QPushButton* button_ = nullptr;
    QSize plainSize_;
};

TEST_F(OwnCaption, AsksThePlatformForNoFrameAndKeepsTheContentsBelowTheBar)
{
    EXPECT_TRUE(dialog_.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_GE(BarHeight(), dialog_.fontMetrics().height());
    EXPECT_EQ(button_->geometry().top(), BarHeight());
    EXPECT_EQ(button_->size(), plainSize_);
    // Beyond the bar, the dialog grows by two pixels in width and one in height.
    EXPECT_EQ(dialog_.size(), plainSize_ + QSize(2, BarHeight() + 1));
}

TEST_F(OwnCaption, TheCloseBoxRejectsTheDialog)
{
    QTest::mouseClick(&dialog_, Qt::LeftButton, {}, CloseBoxCentre());
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(dialog_.result(), QDialog::Rejected);
}

TEST_F(OwnCaption, AClickOnTheCaptionOrAPressMovedOffTheCloseBoxLeavesItOpen)
{
    QTest::mouseClick(&dialog_, Qt::LeftButton, {}, QPoint(dialog_.width() / 2, BarHeight() / 2));
    EXPECT_TRUE(dialog_.isVisible());
    QTest::mousePress(&dialog_, Qt::LeftButton, {}, CloseBoxCentre());
    QTest::mouseRelease(&dialog_, Qt::LeftButton, {}, QPoint(dialog_.width() / 2, BarHeight() / 2));
    EXPECT_TRUE(dialog_.isVisible());
}

TEST_F(OwnCaption, DrawsTheCaptionInTheBar)
{
    const QImage image = dialog_.grab().toImage();
    const QColor bar = image.pixelColor(2, 2);
    int inked = 0;
    // Stops one bar height short of the right edge, so the close box's own ink is not counted.
    for (int x = 0; x < dialog_.width() - BarHeight(); ++x)
        inked += image.pixelColor(x, BarHeight() / 2) != bar;
    EXPECT_GT(inked, 10) << "no caption text in the bar";
}

} // namespace
