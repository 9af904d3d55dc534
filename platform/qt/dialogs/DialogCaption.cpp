/*
 * Replaces a dialog's platform frame with a bar painted by the program. DrawOwnCaption makes the
 * dialog frameless, hangs a CaptionBar on it as event filter and reserves the bar's height as top
 * margin. Painting and clicks work out the same rectangles anew from the dialog's present width
 * and font. A left press on the close box is remembered until the left release, which closes the
 * dialog only if it falls on the box too.
 */
#include "dialogs/DialogCaption.h"

#include "desktop/WaylandCompositor.h"

#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

constexpr int kBorder = 1;
constexpr int kBarPadding = 6;
constexpr int kCrossInset = 6;

// Paints the bar over the dialog's top margin and answers clicks on it: the
// close box closes the dialog as a window manager's would, anywhere else a
// press moves the dialog.
class CaptionBar : public QObject {
public:
    explicit CaptionBar(QDialog& dialog) : QObject(&dialog), dialog_(dialog)
    {
        dialog.installEventFilter(this);
    }

    // Read once for the dialog's top margin but again at every paint and click, so the dialog's
    // font has to be set before DrawOwnCaption runs.
    int Height() const { return dialog_.fontMetrics().height() + 2 * kBarPadding; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &dialog_)
            return false;
        switch (event->type()) {
        case QEvent::Paint:
            Paint();
            return false; // the dialog paints its own contents as ever
        case QEvent::MouseButtonPress:
            return Press(static_cast<QMouseEvent&>(*event));
        case QEvent::MouseButtonRelease:
            return Release(static_cast<QMouseEvent&>(*event));
        default:
            return false;
        }
    }

private:
    QRect Bar() const { return QRect(0, 0, dialog_.width(), Height()); }

    QRect CloseBox() const
    {
        // With a font 17 pixels high the bar is 29 high and the box 27 square; in a dialog 300
        // wide it starts at x 272 and ends at 298, leaving column 299 to the border.
        const int side = Height() - 2 * kBorder;
        return QRect(dialog_.width() - kBorder - side, kBorder, side, side);
    }

    void Paint()
    {
        QPainter painter(&dialog_);
        const QPalette& palette = dialog_.palette();
        painter.fillRect(Bar(), palette.color(QPalette::Window).darker(110));
        painter.setPen(palette.color(QPalette::WindowText));
        QRect title = Bar().adjusted(kBarPadding, 0, -CloseBox().width() - kBarPadding, 0);
        painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, dialog_.windowTitle());
        const QRect cross = CloseBox().adjusted(kCrossInset, kCrossInset, -kCrossInset, -kCrossInset);
        painter.setPen(QPen(palette.color(QPalette::WindowText), 2));
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.bottomLeft(), cross.topRight());
        painter.setPen(palette.color(QPalette::Mid));
        // An outline reaches one pixel beyond its rectangle's width and height, so without the -1
        // the right and bottom edges would fall outside the dialog.
        painter.drawRect(dialog_.rect().adjusted(0, 0, -1, -1));
    }

    bool Press(const QMouseEvent& event)
    {
        if (event.button() != Qt::LeftButton || !Bar().contains(event.position().toPoint()))
            return false;
        closePressed_ = CloseBox().contains(event.position().toPoint());
        // From here the window system drags the window itself.
        if (!closePressed_)
            dialog_.windowHandle()->startSystemMove();
        return true;
    }

    bool Release(const QMouseEvent& event)
    {
        if (event.button() != Qt::LeftButton || !closePressed_)
            return false;
        closePressed_ = false;
        if (CloseBox().contains(event.position().toPoint()))
            dialog_.close(); // rejects, as the window manager's close box does
        return true;
    }

    QDialog& dialog_;
    bool closePressed_ = false;
};

} // namespace

void DrawOwnCaption(QDialog& dialog)
{
    // Alone: beside the hints for a platform frame Qt drops this one.
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* bar = new CaptionBar(dialog);
    dialog.setContentsMargins(kBorder, bar->Height(), kBorder, kBorder);
}

bool DialogsNeedOwnCaption()
{
    return OnWayland();
}
