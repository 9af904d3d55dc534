#include "PaintedWindow.h"

#include "DibImage.h"
#include "PeerWindow.h"

#include <QPainter>

PaintedWindow::PaintedWindow() : picture_(ReadDibResource(QStringLiteral(":/ui/Image1.bmp")))
{
    setWindowTitle(QStringLiteral("painted_window"));
    resize(499, 390);
}

void PaintedWindow::paintEvent(QPaintEvent*)
{
    struct Text {
        QPoint baseline;
        QFont font;
        QColor color;
        const char* text;
    };
    const QColor white = Qt::white;
    const Text texts[] = {
        {{24, 64}, GameFace(34, true), white, ">"},
        {{24, 104}, GameFace(34, true), white, "<"},
        {{16, 144}, GameFace(34, true, true), white, "="},
        {{56, 54}, GameFace(14, true), white, "(maggiore)"},
        {{56, 94}, GameFace(14, true), white, "(minore)"},
        {{56, 134}, GameFace(14, true), white, "(uguale)"},
        {{296, 324}, GameFace(12, false), QColor(0xC0, 0xC0, 0xC0), "Disegno di Giulia, 6 anni"},
        {{70, 226}, GameFace(14, true), Qt::black, "Nuovo numero segreto"},
        {{70, 282}, GameFace(14, true), Qt::black, "Proponi un numero"},
        {{170, 337}, GameFace(17, true), white, "CHIUDI"},
    };
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    painter.drawImage(QPoint(296, 16), picture_);
    for (const Text& text : texts) {
        painter.setFont(text.font);
        painter.setPen(text.color);
        painter.drawText(text.baseline, QString::fromLatin1(text.text));
    }
}
