/*
 * Measures a caption with the logical font and, on a scaled screen, widens the height by the
 * device font's descent.
 */
#include "controls/CaptionExtent.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QString>

#include <cmath>

QSize CaptionExtent(const QFont& font, const QString& caption, qreal deviceRatio)
{
    const QFontMetrics metrics(font);
    QSize extent(metrics.horizontalAdvance(caption), metrics.height());
    if (deviceRatio <= 1)
        return extent;
    QFont deviceFont(font);
    deviceFont.setPointSizeF(QFontInfo(font).pointSizeF() * deviceRatio);
    // The baseline sits at the logical ascent; below it, the device descent.
    const qreal deviceBottom = metrics.ascent() * deviceRatio + QFontMetricsF(deviceFont).descent();
    // With an ascent of 15, a device descent of 7 and a ratio of 1.5, 29.5 / 1.5 rounds up to 20.
    extent.setHeight(std::max(extent.height(), static_cast<int>(std::ceil(deviceBottom / deviceRatio))));
    return extent;
}
