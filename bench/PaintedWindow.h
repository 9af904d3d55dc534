#pragma once

#include <QImage>
#include <QWidget>

// The bare window with what the game's window shows: its two push buttons
// carry the game's captions, and the picture and the other texts, in their
// three faces and colours, at their places, are painted by the window
// itself. The picture is read by the game's own reader from the game's own
// resource. What Qt itself charges for showing that content.
class PaintedWindow : public QWidget {
public:
    PaintedWindow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
