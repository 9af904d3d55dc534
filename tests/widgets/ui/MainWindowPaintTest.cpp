/*
 * Renders the main window into images and compares pixels to find which areas take the form's
 * colour and which keep their own look. The sampled points and the picture's rectangle come from
 * fixed coordinates and the designed geometry. The fixture's helpers take a fresh snapshot on each
 * call, so a test sets the colour first and asks for the image afterwards. Repainting is checked
 * apart from this, by counting paint events.
 */
#include "DesignedLayout.h"
#include "MainWindowFixture.h"

#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TSpeedButton.h"

#include <QPaintEvent>

#include <vector>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Qt drops a filter object when it is destroyed, so a counter can live on a test's stack and
    // end before the widget.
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

// The picture as the window shows it: its own rows, clipped to the control's columns.
QRect ShownPicture()
{
    const QRect control = Designed("Image1").designed;
    return {control.topLeft(), QSize(control.width(), kPictureHeight)};
}

// Window points that show the window's colour: open background, the corners
// of the labels' rectangles, the area around "CHIUDI" and the strip under
// the picture.
std::vector<QPoint> WindowColorPoints()
{
    const QRect chiudi = Designed("SpeedButton1").designed;
    const QRect image = Designed("Image1").designed;
    // QRect::bottom() is the last row inside, so one more is the first row below: top 10 and
    // height 5 end at row 14, and the strip starts at 15.
    const int strip = ShownPicture().bottom() + 1;
    return {
        {260, 100},
        {5, 5},
        {480, 380},
        Designed("Label1").designed.topLeft(),
        Designed("Label1").designed.bottomRight(),
        Designed("Label3").designed.topLeft(),
        Designed("Label4").designed.topLeft(),
        Designed("Label6").designed.topLeft(),
        chiudi.topLeft() + QPoint(1, 1),
        chiudi.bottomRight() - QPoint(1, 1),
        {image.left() + 4, strip},
        {image.left() + 104, image.bottom()},
        {image.right(), strip + 3},
        Designed("Label7").designed.topLeft(),
    };
}

class MainWindowPainting : public MainWindow {
protected:
    void ExpectWindowColor(TColor color)
    {
        // One snapshot serves all the points, so they are judged on the same rendering.
        const QImage image = Snapshot();
        for (const QPoint& p : WindowColorPoints())
            EXPECT_EQ(image.pixel(p), Resolved(color).rgb()) << p.x() << "," << p.y();
    }

    QImage Crop(const QRect& r) { return Snapshot().copy(r); }
};

TEST_F(MainWindowPainting, StartsInTheWorkspaceColorEverywhereTheWindowShows)
{
    ExpectWindowColor(clAppWorkSpace);
    EXPECT_NE(Resolved(clAppWorkSpace), Resolved(clBtnFace)); // a change must show
}

TEST_F(MainWindowPainting, EachColorReachesBackgroundLabelsAndStripButNotButtonsOrPicture)
{
    const QRect picture = ShownPicture();
    const QImage pictureBefore = Crop(picture);
    // The style rounds the buttons' corners over the window: compare inside them.
    const QRect button1 = Form().Button1->geometry().adjusted(2, 2, -2, -2);
    // Each side moves in by two pixels: a 75 by 25 button would be compared over 71 by 21.
    const QRect button2 = Form().Button2->geometry().adjusted(2, 2, -2, -2);
    const QImage button1Before = Crop(button1);
    const QImage button2Before = Crop(button2);
    // The starting colour comes last, so the way back to it is checked too.
    for (TColor color : {clBtnFace, clRed, clYellow, clAppWorkSpace}) {
        SCOPED_TRACE(color);
        Form().SetColor(color);
        ExpectWindowColor(color);
        // In the clBtnFace pass both expectations coincide; the other colours tell controls that
        // follow the parent from those that do not.
        for (TControl* control : Form().Controls())
            EXPECT_EQ(control->Color(), control->ParentColor() ? color : clBtnFace);
        EXPECT_EQ(Crop(picture), pictureBefore);
        EXPECT_EQ(Crop(button1), button1Before);
        EXPECT_EQ(Crop(button2), button2Before);
    }
}

TEST_F(MainWindowPainting, LabelsDrawTheirCaptionsInTheirFontColor)
{
    // Ink can be told from background only while the two differ: Label4 is white and Label7
    // silver, so neither matches red.
    Form().SetColor(clRed);
    const QImage image = Snapshot();
    for (TLabel* label : {Form().Label1, Form().Label4, Form().Label7}) {
        const QColor ink = Resolved(label->Font().Color);
        int inked = 0;
        const QRect r = label->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                inked += image.pixel(x, y) == ink.rgb();
        // Only exact matches count, not smoothed edge pixels blended with the background, and at
        // least four are needed.
        EXPECT_GT(inked, 3) << label->objectName().toStdString();
    }
}

TEST_F(MainWindowPainting, AssigningTheSameColorRepaintsNothing)
{
    PaintCounter counter(Surface());
    Form().SetColor(clAppWorkSpace);
    // Repaints wait in the event queue, so the count means nothing until the events have run.
    QApplication::processEvents();
    EXPECT_EQ(counter.count, 0);
    // A real change must raise the count; without this step, a counter that saw no events would
    // pass the zero checks.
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
    // RGB32 pixels read as opaque, so whole values can be compared with the snapshot's.
    const QImage picture = Form().Image1->Picture().convertToFormat(QImage::Format_RGB32);
    const QImage image = Snapshot();
    const QRect shown = ShownPicture();
    for (const QPoint& p : {QPoint(0, 0), QPoint(88, 140), QPoint(176, 282), QPoint(60, 60)})
        EXPECT_EQ(image.pixel(shown.topLeft() + p), picture.pixel(p)) << p.x() << "," << p.y();
    // The picture's first column past the control would land just right of it: it does not.
    EXPECT_EQ(image.pixel(shown.right() + 1, 100), Resolved(clAppWorkSpace).rgb());
}

TEST_F(MainWindowPainting, WindowFollowsAPaletteChange)
{
    QPalette palette = Form().palette();
    // clAppWorkSpace is painted from the palette's Dark role, so changing that role alone must
    // recolour the window.
    palette.setColor(QPalette::Dark, QColor(10, 120, 30));
    Form().setPalette(palette);
    QApplication::processEvents();
    EXPECT_EQ(Snapshot().pixel(260, 100), qRgb(10, 120, 30));
    // The property keeps the system colour and not the RGB it stood for, so a later palette can
    // still change what is painted.
    EXPECT_EQ(Form().Color(), clAppWorkSpace);
}

} // namespace
