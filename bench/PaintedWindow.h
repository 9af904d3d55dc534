#pragma once

#include <QImage>
#include <QWidget>

// What the game's window shows (the picture and the texts in their three
// faces and colours, at their places) painted by one plain widget with no
// controls, the picture read by the game's own reader from the game's own
// resource: what Qt itself charges for showing that content.
class PaintedWindow : public QWidget {
public:
    PaintedWindow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
