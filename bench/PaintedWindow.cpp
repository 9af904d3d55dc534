#include "PaintedWindow.h"

#include "DibImage.h"
#include "PeerWindow.h"

#include <QPainter>
#include <QPushButton>

#include <utility>

PaintedWindow::PaintedWindow() : picture_(ReadDibResource(QStringLiteral(":/ui/Image1.bmp")))
{
    setWindowTitle(QStringLiteral("painted_window"));
    resize(499, 390);
    // The two push buttons the bare window has too, here with the game's captions.
    for (const auto& [caption, place] : {std::pair{"Nuovo numero segreto", QRect(56, 208, 177, 25)},
                                         std::pair{"Proponi un numero", QRect(56, 264, 177, 25)}}) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setFont(GameFace(14, true));
        button->setGeometry(place);
    }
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
