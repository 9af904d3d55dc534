/*
 * Renders the main window to an image and compares single pixels and whole rectangles with what
 * they should show after its colour or palette changes. The tests share a fixed list of points
 * where the window's own colour is visible, and rectangles for the parts that must stay as they
 * were. Snapshots are taken again after a change, since an earlier image keeps the old colours.
 * Repaints are counted separately through an event filter, as an image cannot tell whether
 * painting happened twice.
 */
#include "MainWindowFixture.h"

#include "TButton.h"
#include "TImage.h"
#include "TLabel.h"
#include "TSpeedButton.h"

#include <QPaintEvent>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Qt drops a filter when its object is destroyed, so a counter may go out of scope before the
    // widget it watches.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False passes the event on, so the widget still paints while it is being counted.
        return false;
    }
};

// Window points that show the window's colour: open background, the corners
// of the labels' rectangles, the area around "CHIUDI" and the strip under
// the picture (rows 299 to 304).
const QPoint kWindowColourPoints[] = {
    {260, 100}, {5, 5}, {480, 380}, {24, 32}, {44, 68}, {16, 112}, {56, 40}, {56, 120},
    {161, 321}, {229, 340}, {300, 299}, {400, 304}, {472, 302}, {296, 312},
};

class MainWindowPainting : public MainWindow {
protected:
    void ExpectWindowColour(TColor color)
    {
        const QImage image = Snapshot();
        for (const QPoint& p : kWindowColourPoints)
            EXPECT_EQ(image.pixel(p), Resolved(color).rgb()) << p.x() << "," << p.y();
    }

    QImage Crop(const QRect& r) { return Snapshot().copy(r); }
};

TEST_F(MainWindowPainting, StartsInTheWorkspaceColourEverywhereTheWindowShows)
{
    ExpectWindowColour(clAppWorkSpace);
    EXPECT_NE(Resolved(clAppWorkSpace), Resolved(clBtnFace)); // a change must show
}

TEST_F(MainWindowPainting, EachColourReachesBackgroundLabelsAndStripButNotButtonsOrPicture)
{
    // Covers columns 296 to 472 and rows 16 to 298 (16 + 283 - 1), so row 299 of the strip lies
    // just outside.
    const QRect picture(296, 16, 177, 283);
    const QImage pictureBefore = Crop(picture);
    // The style rounds the buttons' corners over the window: compare inside them.
    const QRect button1 = Form().Button1->geometry().adjusted(2, 2, -2, -2);
    const QRect button2 = Form().Button2->geometry().adjusted(2, 2, -2, -2);
    const QImage button1Before = Crop(button1);
    const QImage button2Before = Crop(button2);
    for (TColor color : {clBtnFace, clRed, clYellow, clAppWorkSpace}) {
        SCOPED_TRACE(color);
        Form().SetColor(color);
        ExpectWindowColour(color);
        // With clBtnFace both branches expect the same value; the other colours tell followers of
        // the window from controls that keep their own.
        for (TControl* control : Form().Controls())
            EXPECT_EQ(control->Color(), control->ParentColor() ? color : clBtnFace);
        EXPECT_EQ(Crop(picture), pictureBefore);
        EXPECT_EQ(Crop(button1), button1Before);
        EXPECT_EQ(Crop(button2), button2Before);
    }
}

TEST_F(MainWindowPainting, LabelsDrawTheirCaptionsInTheirFontColour)
{
    Form().SetColor(clRed);
    const QImage image = Snapshot();
    for (TLabel* label : {Form().Label1, Form().Label4, Form().Label7}) {
        const QColor ink = Resolved(label->Font().Color);
        int inked = 0;
        const QRect r = label->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                inked += image.pixel(x, y) == ink.rgb();
        // Only pixels of exactly the font colour are counted, not blended glyph edges, hence the
        // low threshold.
        EXPECT_GT(inked, 3) << label->objectName().toStdString();
    }
}

TEST_F(MainWindowPainting, AssigningTheSameColourRepaintsNothing)
{
    PaintCounter counter(Surface());
    Form().SetColor(clAppWorkSpace);
    QApplication::processEvents();
    EXPECT_EQ(counter.count, 0);
    // A real change must be counted, or the zeros before and after it would prove nothing.
    Form().SetColor(clRed);
    QApplication::processEvents();
    EXPECT_GT(counter.count, 0);
    counter.count = 0;
    Form().SetColor(clRed);
    QApplication::processEvents();
    EXPECT_EQ(counter.count, 0);
}

TEST_F(MainWindowPainting, PictureIsDrawnUnscaledFromTheTopLeftAndClipped)
{
    const QImage picture = Form().Image1->Picture().convertToFormat(QImage::Format_RGB32);
    const QImage image = Snapshot();
    // The point (176, 282) lands on window pixel (472, 298), the last one inside the picture's
    // rectangle.
    for (const QPoint& p : {QPoint(0, 0), QPoint(88, 140), QPoint(176, 282), QPoint(60, 60)})
        EXPECT_EQ(image.pixel(QPoint(296, 16) + p), picture.pixel(p)) << p.x() << "," << p.y();
    // Column 177 of the picture would land on window column 473: it does not.
    EXPECT_EQ(image.pixel(473, 100), Resolved(clAppWorkSpace).rgb());
}

TEST_F(MainWindowPainting, WindowFollowsAPaletteChange)
{
    QPalette palette = Form().palette();
    palette.setColor(QPalette::Dark, QColor(10, 120, 30));
    Form().setPalette(palette);
    QApplication::processEvents();
    EXPECT_EQ(Snapshot().pixel(260, 100), qRgb(10, 120, 30));
    // The stored colour stays symbolic; only the RGB value it resolves to has moved with the
    // palette.
    EXPECT_EQ(Form().Color(), clAppWorkSpace);
}

} // namespace
