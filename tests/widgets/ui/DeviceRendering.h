#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

class QFont;
class QImage;
class QString;
class QWidget;

// What the window looks like in device pixels at a device pixel ratio
// `ratio`, as a screen of that scale shows it.

QSize DeviceSize(const QSize& logical, qreal ratio);

// Where `text` puts ink, in device pixels from the top left of where it is
// drawn (left-aligned, top-aligned, one line), with nothing to clip it.
QRect InkOf(const QFont& font, const QString& text, qreal ratio);

// The caption drawn at the control's top left fits inside the control.
void ExpectFitsFromTopLeft(const QWidget& control, const QFont& font, const QString& caption, qreal ratio);

// A centred caption has room inside the control's one-pixel border.
void ExpectFitsCentred(const QWidget& control, const QFont& font, const QString& caption, qreal ratio);

// How many device pixels of `shown` (a rendering at `ratio`, where `source`
// lies at the logical point `origin`) are not the nearest pixel of
// `source`: none when it was scaled without blending. At an integral ratio
// the nearest pixel is the one exactly under; at a fractional one, one of
// the two columns and rows around the device pixel's centre. The outermost
// device pixels, which may be shared with what lies around, are not counted.
int Blurred(const QImage& source, const QImage& shown, const QPoint& origin, qreal ratio);

// How many 2 x 2 blocks of device pixels in `area` of `shown` (aligned to
// the area's top left) hold more than one colour. Text drawn at scale 2 has
// such blocks along its edges; drawn at scale 1 and enlarged, it has none.
int UnevenBlocks(const QImage& shown, const QRect& area);
