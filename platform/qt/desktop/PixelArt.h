#pragma once

class QPixmap;

// `art` enlarged for a screen of `deviceRatio` by repeating its pixels, the
// nearest one for each device pixel: small drawings stay sharp instead of
// being smoothed into a blur. Shown at the same logical size as `art`.
QPixmap ForDevice(const QPixmap& art, double deviceRatio);
