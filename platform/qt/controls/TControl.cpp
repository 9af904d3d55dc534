/*
 * Holds the state controls share and brings it to the widget through virtual hooks. A colour
 * change takes effect at once, while a stored font or caption waits for Loaded().
 */
#include "controls/TControl.h"

#include "controls/HandlerDispatch.h"
#include "MulDiv.h"

#include <QWidget>

void TControl::Loaded()
{
    FontChanged();
    CaptionChanged();
}

void TControl::SetColor(TColor color)
{
    parentColor_ = false;
    ApplyColor(color);
}

void TControl::ParentColorChanged(TColor color)
{
    if (parentColor_)
        ApplyColor(color);
}

void TControl::ApplyColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    ColorChanged();
}

void TControl::ScaleBy(int m, int d)
{
    const QRect r = Widget().geometry();
    // Edges are scaled, not sizes, so that controls which touch still touch: at 5/4, edges 5 and 8
    // become 6 and 10, and the width 3 becomes 4.
    const int left = MulDiv(r.left(), m, d);
    const int top = MulDiv(r.top(), m, d);
    Widget().setGeometry(left, top, MulDiv(r.left() + r.width(), m, d) - left,
                         MulDiv(r.top() + r.height(), m, d) - top);
    font_.SetSize(MulDiv(font_.Size(), m, d));
    FontChanged();
}

void TControl::FontChanged()
{
    Widget().setFont(ToQFont(font_));
}

void TControl::ColorChanged()
{
    Widget().update();
}

void TControl::PerformClick()
{
    if (OnClick)
        RunHandler([this] { OnClick(&Widget()); });
}
