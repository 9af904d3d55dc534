/*
 * Checks how the form rescales itself from a screen density and a text height that the test
 * supplies in place of a real measurement, and checks the rounding helper on its own.
 */
#include "DesignedLayout.h"
#include "MainWindowFixture.h"
#include "NamedRows.h"

#include "MulDiv.h"
#include "TButton.h"
#include "TLabel.h"

namespace {

struct ScreenCase : NamedRow {
    int density;
    int expectedWindowFontHeight; // what the measurement is asked about
    int measuredTextHeight;       // what it answers
    QRect button1;
    // Plain scaling of -13 by 30/24 would round to -16. The expected -17 fits a route through
    // whole points: 10 * 30 / 24 = 12.5 gives 13 points, which is 17 pixels at 96 per inch.
    int button1FontHeight;
};

class Scaling : public MainWindow, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(Scaling, ScalesPlacesSizesAndFontsByTheMeasuredTextHeight)
{
    const ScreenCase& c = GetParam();
    const QSize outer = Form().size();
    int askedHeight = 0;
    // The callback records the font it is asked about, so the request and the use of the answer
    // are both checked.
    Form().ApplyScaling(c.density, [&](const TFont& font) {
        askedHeight = font.Height;
        return c.measuredTextHeight;
    });
    EXPECT_EQ(askedHeight, c.expectedWindowFontHeight);
    EXPECT_EQ(Form().Button1->geometry(), c.button1);
    EXPECT_EQ(Form().Button1->Font().Height, c.button1FontHeight);
    EXPECT_EQ(Form().size(), outer); // the window itself keeps its size
    // Labels keep their measured size in their new font.
    const QFontMetrics metrics(Form().Label4->font());
    EXPECT_EQ(Form().Label4->size(), QSize(metrics.horizontalAdvance(QStringLiteral("(maggiore)")), metrics.height()));
}

// Button1 is designed with a 13-pixel (10-point) font.
INSTANTIATE_TEST_SUITE_P(
    Screens, Scaling,
    ::testing::Values(ScreenCase{"AsDesigned", 96, -19, 24, Designed("Button1").designed, -13},
                      ScreenCase{"DenserScreen", 120, -24, 30, {70, 260, 221, 31}, -17},
                      ScreenCase{"SmallerUserFont", 96, -19, 20, {47, 173, 147, 21}, -11}),
    RowName());

// A half moves away from zero on both sides (2.5 to 3, -2.5 to -3), and a zero divisor yields -1.
TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    const struct {
        int a, b, c, expected;
    } cases[] = {{-19, 120, 96, -24}, {10, 30, 24, 13}, {13, 72, 96, 10}, {-13, 72, 96, -10},
                 {5, 1, 2, 3},        {-5, 1, 2, -3},   {7, 3, 0, -1},    {233, 30, 24, 291}};
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

} // namespace
