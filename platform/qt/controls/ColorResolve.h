#pragma once

#include "Colors.h"

#include <QColor>
#include <QPalette>

// The colour to paint for a stored colour value. System colours are looked
// up in the palette at the moment of painting, so a theme change shows.
QColor ToQColor(TColor color, const QPalette& palette);
