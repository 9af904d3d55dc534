#include "controls/TLabel.h"

#include "controls/CaptionExtent.h"
#include "controls/ColorResolve.h"
#include "controls/StoredClasses.h"

#include <QEvent>
#include <QPainter>

namespace {

// What a definition may set on a label beyond what every control has.
const StoredClass<TLabel> kStoredClass(QAccessible::StaticText, {CaptionProperty()});

// The events after which a widget may paint at another device pixel ratio:
// its window went to another screen, or (Qt 6.6 on) the screen's scale or
// the window's own changed.
bool MayChangeDeviceRatio(const QEvent& event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event.type() == QEvent::DevicePixelRatioChange)
        return true;
#endif
    return event.type() == QEvent::ScreenChangeInternal;
}

} // namespace

TLabel::TLabel(QWidget* parent) : TGraphicControl(parent, clBtnFace, true)
{
}

bool TLabel::event(QEvent* event)
{
    const bool handled = TGraphicControl::event(event);
    if (MayChangeDeviceRatio(*event))
        AdjustSizeToCaption();
    return handled;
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
