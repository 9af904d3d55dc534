#include "controls/TSpeedButton.h"

#include "controls/ColorResolve.h"
#include "controls/StoredClasses.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

// What a definition may set on a flat button beyond what every control has.
const StoredClass<TSpeedButton> kStoredClass(QAccessible::Button, {
    CaptionProperty(),
    // Only the flat look is drawn; a raised resting frame is not offered.
    {"Flat", ControlProperty::Boolean{[](TControl&, bool flat) {
         if (!flat)
             RejectValue();
     }}},
});

constexpr int kBorder = 1;

// A one-pixel edge: light on the top and left, dark on the bottom and right,
// or the other way round when sunken.
void DrawEdge(QPainter& painter, const QRect& r, const QPalette& palette, bool sunken)
{
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Shadow);
    const QColor topLeft = sunken ? dark : light;
    const QColor bottomRight = sunken ? light : dark;
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : TGraphicControl(parent, clBtnFace, false)
{
    setMouseTracking(true);
}

void TSpeedButton::CaptionChanged()
{
    setAccessibleName(Caption());
    update();
}

TSpeedButton::Look TSpeedButton::CurrentLook() const
{
    if (tracking_)
        return pointerInside_ ? Look::Pressed : Look::Resting;
    return hovered_ ? Look::Hot : Look::Resting;
}

// The caption is centred in the area inside the border, rounding up, and
// moves one pixel right and down while the button is held.
QRect TSpeedButton::CaptionRect() const
{
    const QFontMetrics metrics(font());
    const QSize text(metrics.horizontalAdvance(Caption()), metrics.height());
    const QSize inner = size() - QSize(2 * kBorder, 2 * kBorder);
    QPoint origin(kBorder + (inner.width() - text.width() + 1) / 2,
                  kBorder + (inner.height() - text.height() + 1) / 2);
    if (CurrentLook() == Look::Pressed)
        origin += QPoint(1, 1);
    return QRect(origin, text);
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Look look = CurrentLook();
    if (look != Look::Resting)
        DrawEdge(painter, rect(), palette(), look == Look::Pressed);
    painter.setFont(font());
    painter.setPen(ToQColor(Font().Color, palette()));
    painter.drawText(CaptionRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Caption());
}

void TSpeedButton::SetState(bool hovered, bool pointerInside)
{
    if (hovered == hovered_ && pointerInside == pointerInside_)
        return;
    hovered_ = hovered;
    pointerInside_ = pointerInside;
    update();
}

void TSpeedButton::enterEvent(QEnterEvent*)
{
    SetState(true, pointerInside_);
}

void TSpeedButton::leaveEvent(QEvent*)
{
    SetState(false, pointerInside_);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    tracking_ = true;
    pointerInside_ = false;
    SetState(hovered_, true);
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    SetState(tracking_ ? hovered_ : inside, tracking_ && inside);
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !tracking_)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    tracking_ = false;
    pointerInside_ = false;
    hovered_ = inside;
    update();
    if (inside)
        PerformClick();
}
