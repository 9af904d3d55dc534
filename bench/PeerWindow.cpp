/*
 * Holds the content tables the comparison windows share and builds two of those windows.
 * PeerWindow wraps a scroll area around surface_, which carries the labels, buttons and picture,
 * so its background change goes to surface_ and not to the window. BareWindow has no such layer
 * and recolours itself. Both go through SetWindowColor, which touches a single palette role.
 */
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
    // Sized in pixels, not points, so the text height does not follow the screen's DPI, in step
    // with the fixed places below.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// PeerWindow and PaintedWindow both read this table, so a change here shows in both. The texts are
// decoded as Latin-1 and must stay within it.
std::vector<GameLabel> GameLabels()
{
    const QColor white = Qt::white;
    return {
        {">", {24, 32}, GameFace(34, true), white},
        {"<", {24, 72}, GameFace(34, true), white},
        {"=", {16, 112}, GameFace(34, true, true), white},
        {"(maggiore)", {56, 40}, GameFace(14, true), white},
        {"(minore)", {56, 80}, GameFace(14, true), white},
        {"(uguale)", {56, 120}, GameFace(14, true), white},
        {"Disegno di Giulia, 6 anni", {296, 312}, GameFace(12, false), QColor(0xC0, 0xC0, 0xC0)},
    };
}

std::vector<GameButton> GameButtons()
{
    return {{"Nuovo numero segreto", {56, 208, 177, 25}}, {"Proponi un numero", {56, 264, 177, 25}}};
}

void AddGameButtons(QWidget& parent)
{
    for (const GameButton& button : GameButtons()) {
        auto* pushButton = new QPushButton(QString::fromLatin1(button.caption), &parent);
        pushButton->setFont(GameFace(14, true));
        pushButton->setGeometry(button.place);
    }
}

namespace {

void SetTextColor(QWidget& widget, QPalette::ColorRole role, const QColor& color)
{
    // Works on a copy of the widget's current palette, so the other roles keep their colours.
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

void AddLabel(QWidget& parent, const GameLabel& text)
{
    auto* label = new QLabel(QString::fromLatin1(text.text), &parent);
    label->setFont(text.font);
    SetTextColor(*label, QPalette::WindowText, text.color);
    label->move(text.topLeft);
    // Comes after the font is set, since the label's size follows from its text and font.
    label->adjustSize();
}

void SetWindowColor(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
}

} // namespace

// surface_ starts without a parent; setWidget at the end hands it to the scroll area, which then
// owns it.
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
    // The resizable scroll area stretches surface_ with the window but not below this size: a
    // window 400 pixels wide scrolls sideways instead of cutting off the picture, which ends at
    // 296 + 177 = 473.
    surface_->setMinimumSize(499, 390);
    surface_->setAutoFillBackground(true);
    SetBackground(palette().color(QPalette::Dark));

    auto* picture = new QLabel(surface_);
    picture->setPixmap(QPixmap(QStringLiteral(":/peer/Image1.bmp")));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setGeometry(kGamePicturePlace);
    picture->setAccessibleName(QStringLiteral("Disegno di una bambina"));

    auto* close = new QToolButton(surface_);
    close->setText(QStringLiteral("CHIUDI"));
    close->setAutoRaise(true);
    close->setFont(GameFace(17, true));
    SetTextColor(*close, QPalette::ButtonText, Qt::white);
    close->setGeometry(kGameClosePlace);
    connect(close, &QToolButton::clicked, this, &QWidget::close);

    for (const GameLabel& text : GameLabels())
        AddLabel(*surface_, text);
    AddGameButtons(*surface_);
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
    // A top-level window fills itself with its Window role, so the palette change alone is enough
    // here.
    SetWindowColor(*this, color);
}
