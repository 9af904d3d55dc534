/*
 * Checks that a form read on a screen with other text measurements comes out scaled, and scaled
 * once. The fixture first gives the form a made-up density and text height, then reads the
 * window's definition, during which the form asks for the measurement. The tests compare the
 * outcome with figures worked out for each screen, and MulDiv, the rounding arithmetic, is checked
 * by itself at the end.
 */
#include "NamedRows.h"
#include "ui/DesignedLayout.h"

#include "controls/TButton.h"
#include "controls/TLabel.h"
#include "forms/FormReader.h"
#include "forms/TForm.h"
#include "MulDiv.h"

#include <QFontMetrics>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

// Stands a screen of the test's own in for the real one.
class TFormScreenForTests {
public:
    // Has to be called before the form is read, because reading it takes the measurement.
    static void Measure(TForm& form, int density, std::function<int(const TFont&)> textHeight)
    {
        form.screen_ = {[density](const QWidget&) { return density; }, std::move(textHeight)};
    }
};

namespace {

struct ScreenCase : NamedRow {
    int density;
    // The designed -19 brought to the screen's density: -19 * 120 / 96 = -23.75, so -24.
    int expectedWindowFontHeight; // what the measurement is asked about
    int measuredTextHeight;       // what it answers
    // The edges are scaled, and the size is what lies between them. At 20/24 the left edge 56
    // gives 47 and the right edge 233 gives 194, so the width is 147; scaling 177 directly would
    // give 147.5 and round to 148.
    QRect button1;
    // Agrees with scaling in whole points: 10 * 30 / 24 = 12.5 becomes 13 points, which is 17
    // pixels at 96 per inch. Scaling the 13 pixels directly would give 16.
    int button1FontHeight;
};

// The main window's definition read on a screen that measures as `c` says.
class Scaling : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override
    {
        const ScreenCase& c = GetParam();
        TFormScreenForTests::Measure(form_, c.density, [this, c](const TFont& font) {
            askedHeight_ = font.Height;
            return c.measuredTextHeight;
        });
        const TNotifyEvent ignore = [](QObject*) {};
        ReadForm(form_, QStringLiteral("TForm1"), QStringLiteral("ui/TFORM1"),
                 {{QStringLiteral("Button1Click"), ignore},
                  {QStringLiteral("Button2Click"), ignore},
                  {QStringLiteral("SpeedButton1Click"), ignore}});
    }

    template <class Control>
    Control& Find(const char* name)
    {
        // Null both for an unknown name and for a control of another class.
        auto* control = form_.Surface().findChild<Control*>(QLatin1String(name));
        if (!control)
            throw std::runtime_error(std::string("no control ") + name);
        return *control;
    }

    TForm form_;
    int askedHeight_ = 0;
};

TEST_P(Scaling, ScalesPlacesSizesAndFontsByTheMeasuredTextHeight)
{
    const ScreenCase& c = GetParam();
    EXPECT_EQ(askedHeight_, c.expectedWindowFontHeight);
    EXPECT_EQ(Find<TButton>("Button1").geometry(), c.button1);
    EXPECT_EQ(Find<TButton>("Button1").Font().Height, c.button1FontHeight);
    // Labels keep their measured size in their new font.
    const TLabel& label4 = Find<TLabel>("Label4");
    const QFontMetrics metrics(label4.font());
    EXPECT_EQ(label4.size(), QSize(metrics.horizontalAdvance(QStringLiteral("(maggiore)")), metrics.height()));
    // The window itself keeps its designed outer size.
    form_.ShowDesigned(Qt::WindowNoState);
    // The frame's size is known only once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    EXPECT_EQ(form_.frameGeometry().size(), QSize(499, 390));
}

TEST_P(Scaling, HappensOnceHoweverOftenTheFormIsToldItIsLoaded)
{
    const ScreenCase& c = GetParam();
    // A second scaling would show: at 30/24 the left edge would go on from 70 to 88. The
    // AsDesigned row cannot tell, its factor being 1.
    form_.Loaded();
    form_.Loaded();
    EXPECT_EQ(Find<TButton>("Button1").geometry(), c.button1);
    EXPECT_EQ(Find<TButton>("Button1").Font().Height, c.button1FontHeight);
}

// Button1 is designed with a 13-pixel (10-point) font.
INSTANTIATE_TEST_SUITE_P(
    Screens, Scaling,
    ::testing::Values(ScreenCase{"AsDesigned", 96, -19, 24, Designed("Button1").designed, -13},
                      ScreenCase{"DenserScreen", 120, -24, 30, {70, 260, 221, 31}, -17},
                      ScreenCase{"SmallerUserFont", 96, -19, 20, {47, 173, 147, 21}, -11}),
    RowName());

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    // 5 * 1 / 2 = 2.5 gives 3 and its negative -3; a zero divisor gives -1.
    const struct {
        int a, b, c, expected;
    } cases[] = {{-19, 120, 96, -24}, {10, 30, 24, 13}, {13, 72, 96, 10}, {-13, 72, 96, -10},
                 {5, 1, 2, 3},        {-5, 1, 2, -3},   {7, 3, 0, -1},    {233, 30, 24, 291}};
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

} // namespace
