#include "controls/TFont.h"

#include "MulDiv.h"

#include <cmath>

namespace {

// DejaVu Sans Condensed stands in for MS Sans Serif. Measured: its bold at
// 20 pixels has a text height of 24, as the designed 19-pixel font had, so
// every designed pixel size grows by 20/19 and the stored layout holds
// unscaled. At those sizes its widths match the designed ones within a few
// pixels ("(maggiore)" 79 against 77), where plain DejaVu Sans runs 14%
// wider and no longer fits "Nuovo numero segreto" on its button.
const QString kStandInFamily = QStringLiteral("DejaVu Sans Condensed");
constexpr double kStandInScale = 20.0 / 19.0;

} // namespace

int TFont::Size(int pixelsPerInch) const
{
    return -MulDiv(Height, 72, pixelsPerInch);
}

void TFont::SetSize(int points, int pixelsPerInch)
{
    Height = -MulDiv(points, pixelsPerInch, 72);
}

QString MappedFamily(const QString& designedFamily)
{
    if (designedFamily.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return kStandInFamily;
    return designedFamily;
}

QFont ToQFont(const TFont& font)
{
    QFont result(MappedFamily(font.Name));
    const int characterHeight = std::abs(font.Height);
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(characterHeight * kStandInScale))));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    return result;
}

TFont DefaultDialogFont()
{
    TFont font;
    font.SetSize(8);
    return font;
}
