#include "dialogs/InputQuery.h"
#include "dialogs/MessageDialog.h"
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

#include <cmath>

// The window and the dialogs at the desktop scale asked for (--scale=F),
// which CTest sets to 1, 1.25, 1.5 and 2 for four runs of these tests.
// Everything is checked in device pixels, as the screen shows it.

namespace {

qreal Factor()
{
    return RequestedScale();
}

QSize DeviceSize(const QSize& logical)
{
    return QSize(static_cast<int>(std::lround(logical.width() * Factor())),
                 static_cast<int>(std::lround(logical.height() * Factor())));
}

// Where `text` puts ink, in device pixels from the top left of where it is
// drawn (left-aligned, top-aligned, one line), with nothing to clip it.
QRect InkOf(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    const int margin = 10;
    const QSize logical(metrics.horizontalAdvance(text) + 4 * margin, metrics.height() + 4 * margin);
    QImage image(DeviceSize(logical), QImage::Format_RGB32);
    image.setDevicePixelRatio(Factor());
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(margin, margin), logical), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    const int offset = static_cast<int>(std::lround(margin * Factor()));
    return ink.translated(-offset, -offset);
}

// The caption drawn at the control's top left fits inside the control.
void ExpectFitsFromTopLeft(const QWidget& control, const QFont& font, const QString& caption)
{
    const QRect ink = InkOf(font, caption);
    const QSize room = DeviceSize(control.size());
    EXPECT_GE(ink.left(), 0) << caption.toStdString();
    EXPECT_LT(ink.right(), room.width()) << caption.toStdString();
    EXPECT_LT(ink.bottom(), room.height()) << caption.toStdString();
}

// A centred caption has room inside the control's one-pixel border.
void ExpectFitsCentred(const QWidget& control, const QFont& font, const QString& caption)
{
    const QRect ink = InkOf(font, caption);
    const QSize room = DeviceSize(control.size() - QSize(2, 2));
    EXPECT_LE(ink.width(), room.width()) << caption.toStdString();
    EXPECT_LE(ink.height(), room.height()) << caption.toStdString();
}

// How many device pixels of `shown` (a rendering at the scale, where
// `source` lies at the logical point `origin`) are not the nearest pixel of
// `source`: none when it was scaled without blending. At an integral factor
// the nearest pixel is the one exactly under; at a fractional one, one of
// the two columns and rows around the device pixel's centre. The outermost
// device pixels, which may be shared with what lies around, are not counted.
int Blurred(const QImage& source, const QImage& shown, const QPoint& origin)
{
    const QImage from = source.convertToFormat(QImage::Format_ARGB32);
    const QImage seen = shown.convertToFormat(QImage::Format_ARGB32);
    const qreal f = Factor();
    const bool integral = f == std::floor(f);
    const QSize area = DeviceSize(source.size());
    const QPoint start(static_cast<int>(std::lround(origin.x() * f)), static_cast<int>(std::lround(origin.y() * f)));
    int blurred = 0;
    for (int y = 1; y < area.height() - 1; ++y) {
        for (int x = 1; x < area.width() - 1; ++x) {
            const QRgb pixel = seen.pixel(start + QPoint(x, y));
            const int sx = integral ? static_cast<int>(x / f) : static_cast<int>(std::floor((x + 0.5) / f - 0.5));
            const int sy = integral ? static_cast<int>(y / f) : static_cast<int>(std::floor((y + 0.5) / f - 0.5));
            const int reach = integral ? 0 : 1;
            bool nearest = false;
            for (int dy = 0; dy <= reach && !nearest; ++dy)
                for (int dx = 0; dx <= reach && !nearest; ++dx)
                    nearest = from.valid(sx + dx, sy + dy) && from.pixel(sx + dx, sy + dy) == pixel;
            blurred += !nearest;
        }
    }
    return blurred;
}

using ScaledWindow = MainWindow;

TEST(Screen, RunsAtTheScaleAskedFor)
{
    EXPECT_EQ(qApp->devicePixelRatio(), RequestedScale());
    EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), RequestedScale());
}

TEST_F(ScaledWindow, KeepsItsDesignedLayoutScaledAsAWhole)
{
    EXPECT_EQ(Snapshot().size(), DeviceSize(Form().size()));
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
        ExpectFitsFromTopLeft(*label, label->font(), label->Caption());
    ExpectFitsCentred(*Form().SpeedButton1, Form().SpeedButton1->font(), Form().SpeedButton1->Caption());
    for (TButton* button : {Form().Button1, Form().Button2})
        ExpectFitsCentred(*button, button->font(), button->text());
}

// Each device pixel of the picture is one of the picture's own pixels, the
// nearest: edges stay sharp and no blended colour appears.
TEST_F(ScaledWindow, ScalesThePictureByNearestPixelWithoutBlur)
{
    const QImage picture = Form().Image1->Picture().convertToFormat(QImage::Format_RGB32);
    // The part of the picture the control shows.
    EXPECT_EQ(Blurred(picture.copy(0, 0, 177, 283), Snapshot(), QPoint(296, 16)), 0);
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
            ExpectFitsFromTopLeft(*label, label->font(), prompt);
            EXPECT_EQ(entry.grab().size(), DeviceSize(entry.size()));
            entry.reject();
        },
        [&](QDialog& box) {
            auto* text = box.findChild<QLabel*>(QStringLiteral("text"));
            auto* icon = box.findChild<QLabel*>(QStringLiteral("icon"));
            ASSERT_TRUE(text && icon);
            ExpectFitsFromTopLeft(*text, text->font(), report);
            // The style's stop sign is a 32-pixel drawing, scaled like the picture.
            const QPixmap stop =
                QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(QSize(32, 32), 1.0);
            ASSERT_EQ(stop.size(), QSize(32, 32));
            EXPECT_EQ(icon->pixmap().deviceIndependentSize(), QSizeF(32, 32));
            QImage flat(stop.size(), QImage::Format_RGB32); // as laid on the box's face
            flat.fill(box.palette().color(QPalette::Button));
            QPainter(&flat).drawPixmap(0, 0, stop);
            EXPECT_EQ(Blurred(flat, box.grab().toImage(), icon->pos()), 0);
            box.reject();
        },
    });
    QString value = QStringLiteral("0");
    InputQuery(QStringLiteral("Proponi un numero"), prompt, value);
    ShowErrorBox(QStringLiteral("trambello"), report);
}

} // namespace
