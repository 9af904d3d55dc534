/*
 * Keeps the form's colour and fills the exposed area with it, resolved against the palette at each
 * paint.
 */
#include "forms/FormSurface.h"

#include "controls/ColorResolve.h"

#include <QPaintEvent>
#include <QPainter>

void FormSurface::SetColor(TColor color)
{
    color_ = color;
    update();
}

void FormSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), ToQColor(color_, palette()));
}
