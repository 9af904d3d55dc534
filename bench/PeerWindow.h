#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <vector>

class QWidget;

// The face the game draws "MS Sans Serif" in, its heights grown by 20/19.
QFont GameFace(int pixelSize, bool bold, bool italic = false);

// What the game's window shows, where: the yardsticks below show the same.
struct GameLabel {
    const char* text;
    QPoint topLeft;
    QFont font;
    QColor color;
};
std::vector<GameLabel> GameLabels();
struct GameButton {
    const char* caption;
    QRect place;
};
std::vector<GameButton> GameButtons();
// The two buttons as stock push buttons, in the game's face, on `parent`.
void AddGameButtons(QWidget& parent);
inline constexpr QRect kGameClosePlace{160, 320, 71, 22}; // "CHIUDI", a flat button
inline constexpr QRect kGamePicturePlace{296, 16, 177, 289};

// The game's window as a Qt developer would write it with stock widgets:
// labels, two push buttons, a flat tool button and the picture in a label,
// the whole in a scroll area, at the same places, in the same fonts and
// colours, with the same picture. The yardstick for the game's own controls.
class PeerWindow : public QWidget {
public:
    PeerWindow();

    // The background colour, as the game's turn changes it.
    void SetBackground(const QColor& color);

private:
    QWidget* surface_;
};

// The least a Qt program does to show a window of the same size with two
// buttons: a plain widget that fills its background.
class BareWindow : public QWidget {
public:
    BareWindow();

    void SetBackground(const QColor& color);
};
