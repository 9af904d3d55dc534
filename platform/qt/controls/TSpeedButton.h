#pragma once

#include "controls/TGraphicControl.h"

// A flat button used only with the mouse: just its caption at rest, a raised
// border under the pointer, a sunken border and a shifted caption while held.
class TSpeedButton : public TGraphicControl {
    Q_OBJECT
public:
    enum class Look { Resting, Hot, Pressed };

    explicit TSpeedButton(QWidget* parent);

    Look CurrentLook() const;
    // Where the caption is drawn, in the button's coordinates.
    QRect CaptionRect() const;

protected:
    void CaptionChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetState(bool hovered, bool pointerInside);

    bool hovered_ = false;
    bool tracking_ = false;      // left button pressed on the button, not yet released
    bool pointerInside_ = false; // while tracking
};
