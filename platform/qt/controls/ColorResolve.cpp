#include "controls/ColorResolve.h"

namespace {

// System colour indexes of the scheme, and the palette role that plays each.
QPalette::ColorRole RoleOfSystemColor(unsigned index)
{
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 8: // window text
        return QPalette::WindowText;
    case 12: // application work space: Qt's own choice for a workspace
        return QPalette::Dark;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 16: // button shadow
        return QPalette::Shadow;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 15: // button face
    default:
        return QPalette::Button;
    }
}

} // namespace

QColor ToQColor(TColor color, const QPalette& palette)
{
    if (IsSystemColor(color))
        return palette.color(RoleOfSystemColor(SystemColorIndex(color)));
    return QColor(static_cast<int>(RedOf(color)), static_cast<int>(GreenOf(color)),
                  static_cast<int>(BlueOf(color)));
}
