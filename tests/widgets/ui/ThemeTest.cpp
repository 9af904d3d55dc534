#include "dialogs/InputQuery.h"
#include "DialogSequence.h"
#include "MainWindowFixture.h"

#include "controls/TLabel.h"

#include <QScreen>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <map>

// The window under the themes players choose, set on the application while
// it runs: the workspace and button-face colours follow at once, the rest of
// what the window shows keeps its own colours.

namespace {

QPalette DarkTheme()
{
    QPalette dark(QColor(0x3c, 0x3f, 0x41), QColor(0x2b, 0x2b, 0x2b)); // button, window
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    return dark;
}

QPalette HighContrastTheme()
{
    QPalette contrast(Qt::black, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Light})
        contrast.setColor(role, Qt::white);
    contrast.setColor(QPalette::Dark, Qt::black);
    contrast.setColor(QPalette::Highlight, QColor(0x1a, 0xeb, 0xff));
    return contrast;
}

struct Theme {
    const char* name;
    QPalette palette;
};

// WCAG 2 contrast ratio of two colours, from 1 to 21.
double Contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ThemedWindow : public MainWindow {
protected:
    void TearDown() override
    {
        QApplication::setPalette(classic_);
        QApplication::processEvents();
        MainWindow::TearDown();
    }

    void SetTheme(const QPalette& palette)
    {
        QApplication::setPalette(palette);
        Settle();
    }

    // Lets the window repaint: within a frame or two, nothing else asks for it.
    static void Settle() { QTest::qWait(kFrames); }

    // What the screen shows of the window, not a fresh rendering of it.
    QImage OnScreen() { return Form().screen()->grabWindow(Form().winId()).toImage(); }

    // The commonest colour inside a control's rectangle and the colour of its
    // text: the background and the ink.
    static QRgb Commonest(const QImage& image, const QRect& r)
    {
        std::map<QRgb, int> counts;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ++counts[image.pixel(x, y)];
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    }

    static bool HasPixel(const QImage& image, const QRect& r, QRgb color)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixel(x, y) == color)
                    return true;
        return false;
    }

    static constexpr int kFrames = 50; // milliseconds
    const QPalette classic_ = QApplication::palette();
};

const Theme kThemes[] = {{"dark", DarkTheme()}, {"high contrast", HighContrastTheme()}};

TEST_F(ThemedWindow, WorkspaceAndButtonFaceFollowAThemeChangeAtOnce)
{
    for (const Theme& theme : kThemes) {
        SCOPED_TRACE(theme.name);
        Form().SetColor(clAppWorkSpace);
        SetTheme(theme.palette);
        QImage screen = OnScreen();
        EXPECT_EQ(screen.pixel(260, 100), theme.palette.color(QPalette::Dark).rgb());
        EXPECT_EQ(Commonest(screen, Form().Label4->geometry()), theme.palette.color(QPalette::Dark).rgb());
        Form().SetColor(clBtnFace);
        Settle();
        screen = OnScreen();
        EXPECT_EQ(screen.pixel(260, 100), theme.palette.color(QPalette::Button).rgb());
        EXPECT_EQ(Commonest(screen, Form().Label7->geometry()), theme.palette.color(QPalette::Button).rgb());
        // The plain colours of the cycle and of the texts are the theme's too.
        Form().SetColor(clRed);
        Settle();
        screen = OnScreen();
        EXPECT_EQ(screen.pixel(260, 100), qRgb(255, 0, 0));
        EXPECT_TRUE(HasPixel(screen, Form().Label4->geometry(), qRgb(255, 255, 255)));
        EXPECT_TRUE(HasPixel(screen, Form().Label7->geometry(), qRgb(192, 192, 192)));
    }
}

TEST_F(ThemedWindow, ClassicPaletteShowsExactlyWhatItShowedBefore)
{
    const QImage before = OnScreen();
    for (const Theme& theme : kThemes)
        SetTheme(theme.palette);
    SetTheme(classic_);
    EXPECT_EQ(OnScreen(), before);
}

TEST_F(ThemedWindow, EntryDialogWearsTheThemesButtonFace)
{
    for (const Theme& theme : kThemes) {
        SCOPED_TRACE(theme.name);
        SetTheme(theme.palette);
        DialogSequence answers([&](QDialog& entry) {
            EXPECT_EQ(entry.grab().toImage().pixel(2, 2), theme.palette.color(QPalette::Button).rgb());
            entry.reject();
        });
        QString value = QStringLiteral("0");
        InputQuery(QStringLiteral("Proponi un numero"), QStringLiteral("Scrivi il numero :"), value);
    }
}

// The legend and the credit keep their white and silver on every background
// the window can wear; prints their contrast against it, read from the screen.
TEST_F(ThemedWindow, ReportsTheContrastOfTheLegendAndTheCredit)
{
    const Theme themes[] = {{"classic", classic_}, kThemes[0], kThemes[1]};
    for (const Theme& theme : themes) {
        SetTheme(theme.palette);
        for (TColor color : {clAppWorkSpace, clBtnFace, clRed, clYellow}) {
            Form().SetColor(color);
            Settle();
            const QImage screen = OnScreen();
            const QColor background = QColor::fromRgb(screen.pixel(260, 100));
            const double legend = Contrast(Qt::white, background);
            const double credit = Contrast(QColor(192, 192, 192), background);
            ASSERT_TRUE(HasPixel(screen, Form().Label4->geometry(), qRgb(255, 255, 255)));
            ASSERT_TRUE(HasPixel(screen, Form().Label7->geometry(), qRgb(192, 192, 192)));
            std::cout << std::fixed << std::setprecision(2) << "contrast " << theme.name << " 0x" << std::hex
                      << color << std::dec << " on " << background.name().toStdString() << ": legend "
                      << legend << ":1, credit " << credit << ":1\n";
        }
    }
}

} // namespace
