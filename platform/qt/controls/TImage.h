#pragma once

#include "controls/TGraphicControl.h"

#include <QImage>

// A picture drawn at its natural size from the control's top-left corner and
// clipped to the control; what it leaves uncovered shows the window beneath.
class TImage : public TGraphicControl {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    // Loads the picture from the program's resource `resource`; throws
    // EReadError if there is none.
    void SetPicture(const QString& resource);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
