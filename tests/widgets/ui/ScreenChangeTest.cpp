#include "DeviceRendering.h"
#include "MainWindowFixture.h"

#include "controls/TImage.h"
#include "controls/TLabel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

// The game's window on screens side by side at scales 1 (the primary one),
// 2 and 1.5 (mixed-scales.json), moved from one to another as a player
// drags it. It is built on the first; wherever it goes, it is drawn at the
// scale of the screen it is on now.

namespace {

QScreen* ScreenOfScale(qreal ratio)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

class MovedWindow : public MainWindow {
protected:
    // Moves the window onto the screen of scale `ratio`; true once it paints at it.
    bool MoveToScale(qreal ratio)
    {
        QScreen* screen = ScreenOfScale(ratio);
        if (!screen)
            return false;
        const QSize size = Form().size();
        Form().move(screen->geometry().topLeft() + QPoint(20, 20));
        Form().windowHandle()->setScreen(screen);
        if (!QTest::qWaitFor([&] { return Form().devicePixelRatioF() == ratio; }))
            return false;
        // Qt 6.8 resizes a window it moves to a screen of another scale
        // factor, where a compositor keeps its logical size: the window
        // gets back the size it had.
        Form().resize(size);
        return true;
    }

    std::vector<TLabel*> Labels()
    {
        return {Form().Label1, Form().Label2, Form().Label3, Form().Label4,
                Form().Label5, Form().Label6, Form().Label7};
    }
};

TEST_F(MovedWindow, ShowsEveryCaptionWholeAndThePictureSharpAtTheScaleItMovedTo)
{
    const QImage picture = Form().Image1->Picture().convertToFormat(QImage::Format_RGB32).copy(0, 0, 177, 283);
    for (const qreal ratio : {2.0, 1.5, 1.0}) {
        SCOPED_TRACE(ratio);
        ASSERT_TRUE(MoveToScale(ratio));
        const QImage shown = Snapshot();
        EXPECT_EQ(shown.size(), DeviceSize(Form().size(), ratio));
        for (TLabel* label : Labels())
            ExpectFitsFromTopLeft(*label, label->font(), label->Caption(), ratio);
        EXPECT_EQ(Blurred(picture, shown, QPoint(296, 16), ratio), 0);
    }
}

// At scale 2 the captions are drawn at the device's resolution, not drawn
// for the scale the window was built at and enlarged.
TEST_F(MovedWindow, DrawsTheCaptionsAtTheResolutionOfTheScreenItMovedTo)
{
    ASSERT_TRUE(MoveToScale(2.0));
    const QImage shown = Snapshot();
    for (TLabel* label : Labels()) {
        const QRect area(label->mapTo(&Form(), QPoint(0, 0)) * 2, DeviceSize(label->size(), 2.0));
        EXPECT_GT(UnevenBlocks(shown, area), 0) << label->objectName().toStdString();
    }
}

// Back on the first screen each label has its measured size again, as
// designed: no room kept for the larger screen's glyphs.
TEST_F(MovedWindow, GivesTheLabelsTheirMeasuredSizeBackOnTheFirstScreen)
{
    for (const qreal ratio : {2.0, 1.5, 1.0})
        ASSERT_TRUE(MoveToScale(ratio)) << ratio;
    for (TLabel* label : Labels()) {
        const QFontMetrics metrics(label->font());
        EXPECT_EQ(label->size(), QSize(metrics.horizontalAdvance(label->Caption()), metrics.height()))
            << label->objectName().toStdString();
    }
}

} // namespace
