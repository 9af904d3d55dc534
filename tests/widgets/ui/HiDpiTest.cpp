#include "dialogs/InputQuery.h"
#include "dialogs/MessageDialog.h"
#include "DeviceRendering.h"
#include "DialogSequence.h"
#include "HiDpiScale.h"
#include "MainWindowFixture.h"

#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TSpeedButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

// The window and the dialogs at the desktop scale asked for (--scale=F),
// which CTest sets to 1, 1.25, 1.5 and 2 for four runs of these tests.
// Everything is checked in device pixels, as the screen shows it.

namespace {

qreal Factor()
{
    return RequestedScale();
}

using ScaledWindow = MainWindow;

TEST(Screen, RunsAtTheScaleAskedFor)
{
    EXPECT_EQ(qApp->devicePixelRatio(), RequestedScale());
    EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), RequestedScale());
}

TEST_F(ScaledWindow, KeepsItsDesignedLayoutScaledAsAWhole)
{
    EXPECT_EQ(Snapshot().size(), DeviceSize(Form().size(), Factor()));
    // Logical places are the designed ones: the whole window scales alike.
    EXPECT_EQ(Form().Button1->geometry(), QRect(56, 208, 177, 25));
    EXPECT_EQ(Form().Button2->geometry(), QRect(56, 264, 177, 25));
    EXPECT_EQ(Form().Image1->geometry(), QRect(296, 16, 177, 289));
    EXPECT_EQ(Form().SpeedButton1->geometry(), QRect(160, 320, 71, 22));
    EXPECT_EQ(Form().Label1->pos(), QPoint(24, 32));
    EXPECT_EQ(Form().Label7->pos(), QPoint(296, 312));
}

TEST_F(ScaledWindow, ShowsEveryCaptionWhole)
{
    for (TLabel* label : {Form().Label1, Form().Label2, Form().Label3, Form().Label4, Form().Label5,
                          Form().Label6, Form().Label7})
        ExpectFitsFromTopLeft(*label, label->font(), label->Caption(), Factor());
    ExpectFitsCentred(*Form().SpeedButton1, Form().SpeedButton1->font(), Form().SpeedButton1->Caption(), Factor());
    for (TButton* button : {Form().Button1, Form().Button2})
        ExpectFitsCentred(*button, button->font(), button->text(), Factor());
}

// Each device pixel of the picture is one of the picture's own pixels, the
// nearest: edges stay sharp and no blended colour appears.
TEST_F(ScaledWindow, ScalesThePictureByNearestPixelWithoutBlur)
{
    const QImage picture = Form().Image1->Picture().convertToFormat(QImage::Format_RGB32);
    // The part of the picture the control shows.
    EXPECT_EQ(Blurred(picture.copy(0, 0, 177, 283), Snapshot(), QPoint(296, 16), Factor()), 0);
}

// The dialogs at the scale: their text whole, the stop sign sharp.
TEST(ScaledDialogs, ShowTheirTextsWholeAndTheStopSignAtDeviceResolution)
{
    const QString prompt = QStringLiteral("Scrivi il numero :");
    const QString report = QStringLiteral("'abc' is not a valid integer value.");
    DialogSequence answers({
        [&](QDialog& entry) {
            auto* label = entry.findChild<QLabel*>(QStringLiteral("prompt"));
            auto* edit = entry.findChild<QLineEdit*>(QStringLiteral("value"));
            ASSERT_TRUE(label && edit);
            ExpectFitsFromTopLeft(*label, label->font(), prompt, Factor());
            EXPECT_EQ(entry.grab().size(), DeviceSize(entry.size(), Factor()));
            entry.reject();
        },
        [&](QDialog& box) {
            auto* text = box.findChild<QLabel*>(QStringLiteral("text"));
            auto* icon = box.findChild<QLabel*>(QStringLiteral("icon"));
            ASSERT_TRUE(text && icon);
            ExpectFitsFromTopLeft(*text, text->font(), report, Factor());
            // The style's stop sign is a 32-pixel drawing, scaled like the picture.
            const QPixmap stop =
                QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(QSize(32, 32), 1.0);
            ASSERT_EQ(stop.size(), QSize(32, 32));
            EXPECT_EQ(icon->pixmap().deviceIndependentSize(), QSizeF(32, 32));
            QImage flat(stop.size(), QImage::Format_RGB32); // as laid on the box's face
            flat.fill(box.palette().color(QPalette::Button));
            QPainter(&flat).drawPixmap(0, 0, stop);
            EXPECT_EQ(Blurred(flat, box.grab().toImage(), icon->pos(), Factor()), 0);
            box.reject();
        },
    });
    QString value = QStringLiteral("0");
    InputQuery(QStringLiteral("Proponi un numero"), prompt, value);
    ShowErrorBox(QStringLiteral("trambello"), report);
}

} // namespace
