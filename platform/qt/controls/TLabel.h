#pragma once

#include "controls/TGraphicControl.h"

// A one-line caption on a rectangle of its own colour, sized to its text at
// the device pixel ratio it is shown at, measured again whenever that may
// change: when its window moves to a screen of another scale.
class TLabel : public TGraphicControl {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void FontChanged() override;
    void CaptionChanged() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AdjustSizeToCaption();
};
