#pragma once

#include "Colors.h"

#include <QWidget>

// The client area a form's controls live on, filled with the form's colour.
// It scrolls inside the form when the form is smaller than its controls.
class FormSurface : public QWidget {
    Q_OBJECT
public:
    explicit FormSurface(QWidget* parent) : QWidget(parent) {}

    void SetColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = clBtnFace;
};
