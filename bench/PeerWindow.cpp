#include "PeerWindow.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

QFont GameFace(int pixelSize, bool bold, bool italic)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

namespace {

void SetTextColor(QWidget& widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

QLabel* AddLabel(QWidget& parent, const QString& text, QPoint place, const QFont& font, const QColor& color)
{
    auto* label = new QLabel(text, &parent);
    label->setFont(font);
    SetTextColor(*label, QPalette::WindowText, color);
    label->move(place);
    label->adjustSize();
    return label;
}

void AddButton(QWidget& parent, const QString& text, const QRect& place)
{
    auto* button = new QPushButton(text, &parent);
    button->setFont(GameFace(14, true));
    button->setGeometry(place);
}

void SetWindowColor(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
}

} // namespace

PeerWindow::PeerWindow() : surface_(new QWidget)
{
    setWindowTitle(QStringLiteral("peer_window"));
    resize(499, 390);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    layout->addWidget(scrollArea);
    surface_->setMinimumSize(499, 390);
    surface_->setAutoFillBackground(true);
    SetBackground(palette().color(QPalette::Dark));

    auto* picture = new QLabel(surface_);
    picture->setPixmap(QPixmap(QStringLiteral(":/peer/Image1.bmp")));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setGeometry(296, 16, 177, 289);
    picture->setAccessibleName(QStringLiteral("Disegno di una bambina"));

    auto* close = new QToolButton(surface_);
    close->setText(QStringLiteral("CHIUDI"));
    close->setAutoRaise(true);
    close->setFont(GameFace(17, true));
    SetTextColor(*close, QPalette::ButtonText, Qt::white);
    close->setGeometry(160, 320, 71, 22);
    connect(close, &QToolButton::clicked, this, &QWidget::close);

    const QColor white = Qt::white;
    AddLabel(*surface_, QStringLiteral(">"), {24, 32}, GameFace(34, true), white);
    AddLabel(*surface_, QStringLiteral("<"), {24, 72}, GameFace(34, true), white);
    AddLabel(*surface_, QStringLiteral("="), {16, 112}, GameFace(34, true, true), white);
    AddLabel(*surface_, QStringLiteral("(maggiore)"), {56, 40}, GameFace(14, true), white);
    AddLabel(*surface_, QStringLiteral("(minore)"), {56, 80}, GameFace(14, true), white);
    AddLabel(*surface_, QStringLiteral("(uguale)"), {56, 120}, GameFace(14, true), white);
    AddLabel(*surface_, QStringLiteral("Disegno di Giulia, 6 anni"), {296, 312}, GameFace(12, false),
             QColor(0xC0, 0xC0, 0xC0));
    AddButton(*surface_, QStringLiteral("Nuovo numero segreto"), {56, 208, 177, 25});
    AddButton(*surface_, QStringLiteral("Proponi un numero"), {56, 264, 177, 25});
    scrollArea->setWidget(surface_);
}

void PeerWindow::SetBackground(const QColor& color)
{
    SetWindowColor(*surface_, color);
}

BareWindow::BareWindow()
{
    setWindowTitle(QStringLiteral("bare_window"));
    resize(499, 390);
    // Owned by the window.
    (new QPushButton(QStringLiteral("Uno"), this))->setGeometry(20, 20, 120, 30);
    (new QPushButton(QStringLiteral("Due"), this))->setGeometry(20, 60, 120, 30);
}

void BareWindow::SetBackground(const QColor& color)
{
    SetWindowColor(*this, color);
}
