#pragma once

#include <QSize>

class QFont;
class QString;

// The room a one-line caption takes, in logical pixels: its advance and the
// font's height. On a scaled screen (`deviceRatio` above 1) the glyphs come
// from the font at the device size, whose descenders can reach below the
// logical height; the height then grows just enough to show them whole.
QSize CaptionExtent(const QFont& font, const QString& caption, qreal deviceRatio);
