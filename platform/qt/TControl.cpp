/*
 * Holds the state shared by the form's controls and passes it to the Qt widget behind each one.
 * SetProperty moves or resizes the widget at once but only stores font, caption and colour; Loaded
 * then applies font and caption. Later changes go through ApplyColor or ScaleBy, which update the
 * widget themselves.
 */
#include "TControl.h"

#include "HandlerDispatch.h"
#include "MulDiv.h"
#include "PropertyValues.h"
#include "ReadErrors.h"

#include <QWidget>

using namespace PropertyValues;

void TControl::SetProperty(const QString& name, const QJsonValue& value)
{
    QWidget& widget = Widget();
    if (name == QLatin1String("Left"))
        widget.move(ReadInt(value), widget.y());
    else if (name == QLatin1String("Top"))
        widget.move(widget.x(), ReadInt(value));
    else if (name == QLatin1String("Width"))
        widget.resize(ReadInt(value), widget.height());
    else if (name == QLatin1String("Height"))
        widget.resize(widget.width(), ReadInt(value));
    else if (name == QLatin1String("Font"))
        font_ = ReadFont(value, font_);
    else if (name == QLatin1String("Color")) {
        // An own colour ends following the window; a ParentColor read after it can turn that back
        // on.
        color_ = ReadColor(value);
        parentColor_ = false;
    } else if (name == QLatin1String("ParentColor"))
        parentColor_ = ReadBool(value);
    else if (name == QLatin1String("Caption") && HasCaption())
        caption_ = ReadString(value);
    else
        throw EReadError("Property " + name.toStdString() + " does not exist");
}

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
    // The edges are scaled, not the width, so controls that touch still touch. At 16/13, left 10
    // and width 75 give edges 12 and 105, so width 93, not 92.
    const QRect r = Widget().geometry();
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

void TControl::Click()
{
    // Calling an empty std::function would throw.
    if (OnClick)
        RunHandler([this] { OnClick(&Widget()); });
}
