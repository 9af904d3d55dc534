#pragma once

#include "controls/TGraphicControl.h"

// A one-line caption on a rectangle of its own colour, sized to its text.
class TLabel : public TGraphicControl {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);

protected:
    void FontChanged() override;
    void CaptionChanged() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AdjustSizeToCaption();
};
