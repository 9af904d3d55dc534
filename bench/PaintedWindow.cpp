/*
 * Reads the picture once at construction, then redraws background, picture and texts on every
 * paint event; the two push buttons are child widgets that paint themselves. Places and label
 * texts come from PeerWindow.h. The background goes first because the later calls draw over it.
 */
#include "PaintedWindow.h"

#include "desktop/DibImage.h"
#include "PeerWindow.h"

#include <QPainter>

PaintedWindow::PaintedWindow() : picture_(ReadDibResource(QStringLiteral(":/ui/Image1.bmp")))
{
    setWindowTitle(QStringLiteral("painted_window"));
    resize(499, 390);
    // The two push buttons the bare window has too, here the game's.
    AddGameButtons(*this);
}

void PaintedWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    painter.drawImage(kGamePicturePlace.topLeft(), picture_);
    painter.setPen(Qt::white);
    painter.setFont(GameFace(17, true));
    painter.drawText(kGameClosePlace, Qt::AlignCenter, QStringLiteral("CHIUDI"));
    for (const GameLabel& text : GameLabels()) {
        painter.setFont(text.font);
        painter.setPen(text.color);
        // The window-sized rectangle starts at topLeft and reaches past the window's edge, so it
        // only anchors the text.
        painter.drawText(QRect(text.topLeft, size()), Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(text.text));
    }
}
