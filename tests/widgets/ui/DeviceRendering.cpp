/*
 * Measures rendered text and pictures in device pixels, so that tests can tell whether captions
 * fit and whether scaling stayed sharp. Text is drawn on a scratch image and scanned for ink,
 * which the two fit checks compare with a control's size at the same ratio. The two counting
 * functions work on finished renderings and return how many pixels or blocks fail their test.
 */
#include "DeviceRendering.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

QSize DeviceSize(const QSize& logical, qreal ratio)
{
    // Halves round away from zero: 177 x 25 at 1.5 is 265.5 x 37.5 and becomes 266 x 38.
    return QSize(static_cast<int>(std::lround(logical.width() * ratio)),
                 static_cast<int>(std::lround(logical.height() * ratio)));
}

QRect InkOf(const QFont& font, const QString& text, qreal ratio)
{
    const QFontMetrics metrics(font);
    // The blank border catches ink that strays outside the text's own box; such ink at the left or
    // top comes out with negative coordinates.
    const int margin = 10;
    const QSize logical(metrics.horizontalAdvance(text) + 4 * margin, metrics.height() + 4 * margin);
    QImage image(DeviceSize(logical, ratio), QImage::Format_RGB32);
    // From here the painter takes logical coordinates, while width(), height() and pixel() below
    // still count device pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(margin, margin), logical), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         text);
    }
    // Starts null, so the first inked pixel becomes the whole rectangle and later ones widen it.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    const int offset = static_cast<int>(std::lround(margin * ratio));
    return ink.translated(-offset, -offset);
}

void ExpectFitsFromTopLeft(const QWidget& control, const QFont& font, const QString& caption, qreal ratio)
{
    const QRect ink = InkOf(font, caption, ratio);
    const QSize room = DeviceSize(control.size(), ratio);
    EXPECT_GE(ink.left(), 0) << caption.toStdString();
    // QRect's right() and bottom() are the last pixel inside, hence less than and not less or
    // equal.
    EXPECT_LT(ink.right(), room.width()) << caption.toStdString();
    EXPECT_LT(ink.bottom(), room.height()) << caption.toStdString();
}

void ExpectFitsCentred(const QWidget& control, const QFont& font, const QString& caption, qreal ratio)
{
    const QRect ink = InkOf(font, caption, ratio);
    // One logical pixel of border on each side. Only sizes are compared, since centring moves the
    // ink away from where InkOf drew it.
    const QSize room = DeviceSize(control.size() - QSize(2, 2), ratio);
    EXPECT_LE(ink.width(), room.width()) << caption.toStdString();
    EXPECT_LE(ink.height(), room.height()) << caption.toStdString();
}

int Blurred(const QImage& source, const QImage& shown, const QPoint& origin, qreal ratio)
{
    // Both images need one format, or equal colours might compare as different values.
    const QImage from = source.convertToFormat(QImage::Format_ARGB32);
    const QImage seen = shown.convertToFormat(QImage::Format_ARGB32);
    const bool integral = ratio == std::floor(ratio);
    const QSize area = DeviceSize(source.size(), ratio);
    const QPoint start(static_cast<int>(std::lround(origin.x() * ratio)),
                       static_cast<int>(std::lround(origin.y() * ratio)));
    int blurred = 0;
    for (int y = 1; y < area.height() - 1; ++y) {
        for (int x = 1; x < area.width() - 1; ++x) {
            const QRgb pixel = seen.pixel(start + QPoint(x, y));
            // At ratio 2, device column 3 lies in source column 1. At 1.5, column 2 has its centre
            // at 2.5 / 1.5 - 0.5 = 1.17, so columns 1 and 2 are both accepted.
            const int sx = integral ? static_cast<int>(x / ratio)
                                    : static_cast<int>(std::floor((x + 0.5) / ratio - 0.5));
            const int sy = integral ? static_cast<int>(y / ratio)
                                    : static_cast<int>(std::floor((y + 0.5) / ratio - 0.5));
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

int UnevenBlocks(const QImage& shown, const QRect& area)
{
    int uneven = 0;
    // An odd last row or column has no partner and is left out.
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const QRgb corner = shown.pixel(x, y);
            uneven += shown.pixel(x + 1, y) != corner || shown.pixel(x, y + 1) != corner
                      || shown.pixel(x + 1, y + 1) != corner;
        }
    }
    return uneven;
}
