/*
 * Scales a pixmap up to a device ratio, never down, keeping its logical size.
 */
#include "desktop/PixelArt.h"

#include <QPixmap>

#include <cmath>

QPixmap ForDevice(const QPixmap& art, double deviceRatio)
{
    if (art.isNull() || deviceRatio <= art.devicePixelRatio())
        return art;
    const QSizeF logical = art.deviceIndependentSize();
    // A 16-pixel side at ratio 1 becomes 24 pixels at ratio 1.5.
    const QSize device(static_cast<int>(std::lround(logical.width() * deviceRatio)),
                       static_cast<int>(std::lround(logical.height() * deviceRatio)));
    QPixmap enlarged = art.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    enlarged.setDevicePixelRatio(deviceRatio);
    return enlarged;
}
