#include "controls/TLabel.h"

#include "controls/CaptionExtent.h"
#include "controls/ColorResolve.h"
#include "controls/StoredClasses.h"

#include <QPainter>

namespace {

// What a definition may set on a label beyond what every control has.
const StoredClass<TLabel> kStoredClass(QAccessible::StaticText, {CaptionProperty()});

} // namespace

TLabel::TLabel(QWidget* parent) : TGraphicControl(parent, clBtnFace, true)
{
}

void TLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustSizeToCaption();
}

void TLabel::CaptionChanged()
{
    setAccessibleName(Caption());
    AdjustSizeToCaption();
}

// The label's place is kept; its size is what the caption measures in its font.
void TLabel::AdjustSizeToCaption()
{
    resize(CaptionExtent(font(), Caption(), devicePixelRatioF()));
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(Color(), palette()));
    painter.setPen(ToQColor(Font().Color, palette()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Caption());
}
