/*
 * Sets up the shared base so that neither click nor Tab focuses it.
 */
#include "controls/TGraphicControl.h"

TGraphicControl::TGraphicControl(QWidget* parent, TColor color, bool parentColor)
    : QWidget(parent), TControl(color, parentColor)
{
    setFocusPolicy(Qt::NoFocus);
}
