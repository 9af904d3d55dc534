#pragma once

#include "Colors.h"

#include <QFont>
#include <QString>

// A font as window definitions describe it. A negative Height is the
// character height in pixels, as the definitions were designed with.
struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Height = -11;
    bool Bold = false;
    bool Italic = false;
    TColor Color = clWindowText;

    // Size in points at the given density, and back.
    int Size(int pixelsPerInch = 96) const;
    void SetSize(int points, int pixelsPerInch = 96);
};

// The family that stands in for the designed one, loaded by name so that the
// window looks the same wherever it runs.
QString MappedFamily(const QString& designedFamily);

// The Qt font for a definition font: the mapped family at the pixel size that
// gives it the designed text height.
QFont ToQFont(const TFont& font);

// The font of dialogs and message boxes: the designed system font at 8 points.
TFont DefaultDialogFont();
