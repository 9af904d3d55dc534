#include "dialogs/InputQuery.h"
#include "DialogSequence.h"
#include "ExpectedTexts.h"
#include "MainWindowFixture.h"

#include "controls/TLabel.h"

#include <QScreen>

#include <algorithm>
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

    // The screen once the workspace shows `color`, or as it stands when it
    // never does: the repaint comes from the event loop, which a loaded
    // machine or an emulator runs far slower than a frame.
    QImage OnScreenShowing(QRgb color)
    {
        QImage screen;
        (void)QTest::qWaitFor([&] {
            screen = OnScreen();
            return screen.pixel(kWorkspacePoint) == color;
        });
        return screen;
    }

    // The commonest colour inside a control's rectangle: its background.
    static QRgb Commonest(const QImage& image, const QRect& r)
    {
        std::map<QRgb, int> counts;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ++counts[image.pixel(x, y)];
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    }

    // The colour of the text inside a control's rectangle: smoothed edges mix
    // it with the background, so it is the colour that differs most from
    // the background.
    static QRgb Ink(const QImage& image, const QRect& r)
    {
        const QRgb background = Commonest(image, r);
        const auto distance = [background](QRgb c) {
            const int dr = qRed(c) - qRed(background), dg = qGreen(c) - qGreen(background),
                      db = qBlue(c) - qBlue(background);
            return dr * dr + dg * dg + db * db;
        };
        QRgb ink = background;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (distance(image.pixel(x, y)) > distance(ink))
                    ink = image.pixel(x, y);
        return ink;
    }

    static constexpr int kFrames = 50; // milliseconds
    static constexpr QPoint kWorkspacePoint{260, 100}; // where the workspace shows
    const QPalette classic_ = QApplication::palette();
};

const Theme kThemes[] = {{"dark", DarkTheme()}, {"high contrast", HighContrastTheme()}};

TEST_F(ThemedWindow, WorkspaceAndButtonFaceFollowAThemeChangeAtOnce)
{
    for (const Theme& theme : kThemes) {
        SCOPED_TRACE(theme.name);
        Form().SetColor(clAppWorkSpace);
        SetTheme(theme.palette);
        const QRgb dark = theme.palette.color(QPalette::Dark).rgb();
        QImage screen = OnScreenShowing(dark);
        EXPECT_EQ(screen.pixel(kWorkspacePoint), dark);
        EXPECT_EQ(Commonest(screen, Form().Label4->geometry()), dark);
        Form().SetColor(clBtnFace);
        const QRgb button = theme.palette.color(QPalette::Button).rgb();
        screen = OnScreenShowing(button);
        EXPECT_EQ(screen.pixel(kWorkspacePoint), button);
        EXPECT_EQ(Commonest(screen, Form().Label7->geometry()), button);
        // The plain colours of the cycle and of the texts are the theme's too.
        Form().SetColor(clRed);
        screen = OnScreenShowing(qRgb(255, 0, 0));
        EXPECT_EQ(screen.pixel(kWorkspacePoint), qRgb(255, 0, 0));
        EXPECT_EQ(Ink(screen, Form().Label4->geometry()), qRgb(255, 255, 255));
        EXPECT_EQ(Ink(screen, Form().Label7->geometry()), qRgb(192, 192, 192));
    }
}

TEST_F(ThemedWindow, ClassicPaletteShowsExactlyWhatItShowedBefore)
{
    const QImage before = OnScreen();
    for (const Theme& theme : kThemes)
        SetTheme(theme.palette);
    SetTheme(classic_);
    (void)QTest::qWaitFor([&] { return OnScreen() == before; });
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
        InputQuery(ExpectedTexts::kEntryCaption, ExpectedTexts::kEntryPrompt, value);
    }
}

// The legend and the credit keep their white and silver on every background
// the window can wear, under every theme, as read from the screen.
TEST_F(ThemedWindow, LegendAndCreditKeepTheirColoursOnEveryBackground)
{
    const Theme themes[] = {{"classic", classic_}, kThemes[0], kThemes[1]};
    for (const Theme& theme : themes) {
        SetTheme(theme.palette);
        for (TColor color : {clAppWorkSpace, clBtnFace, clRed, clYellow}) {
            Form().SetColor(color);
            Settle();
            SCOPED_TRACE(testing::Message() << theme.name << " on 0x" << std::hex << color);
            const QImage screen = OnScreen();
            EXPECT_EQ(Ink(screen, Form().Label4->geometry()), qRgb(255, 255, 255));
            EXPECT_EQ(Ink(screen, Form().Label7->geometry()), qRgb(192, 192, 192));
        }
    }
}

} // namespace
