/*
 * Plays guessing turns on the real main window and compares the boxes shown, the window's colour
 * and the secret number with the expected ones. Most turns go through Play(), which takes an entry
 * and the number of boxes to expect; the bad-entry test scripts its two dialogs itself with a
 * DialogSequence. The expectations rest on a repeatable run: the secret starts at 0, and the draws
 * then give 0, 3 and 86.
 */
#include "ExpectedTexts.h"
#include "GuessTurnWindow.h"

#include <QLabel>

#include <string>

namespace {

using namespace ExpectedTexts;

const QString kGuessedZero = Q(Guessed("0"));
const QString kChanged = kSecretChanged;

void ExpectTheProgramsCaption(const std::vector<ShownBox>& boxes)
{
    for (const ShownBox& box : boxes)
        EXPECT_EQ(box.caption, QStringLiteral("trambello")) << box.text.toStdString();
}

TEST_F(GuessTurnWindow, FirstFourTurnsOfARunShowTheirTextsAndStepTheColor)
{
    std::vector<ShownBox> shown = Play(Cancel(), 2);
    EXPECT_EQ(Texts(shown), (QStringList{kGuessedZero, kChanged}));
    ExpectTheProgramsCaption(shown);
    EXPECT_EQ(Form().Color(), clBtnFace);
    // clBtnFace depends on the palette, so the drawn pixel is compared with the resolved colour;
    // red and yellow below have fixed values.
    EXPECT_EQ(Background(), Resolved(clBtnFace).rgb());

    // The first draw gave 0 again, so a cancelled entry, which guesses 0, wins once more; the next
    // draw gives 3, and the third turn loses.
    shown = Play(Cancel(), 2);
    EXPECT_EQ(Texts(shown), (QStringList{kGuessedZero, kChanged}));
    ExpectTheProgramsCaption(shown);
    EXPECT_EQ(Form().Color(), clRed);
    EXPECT_EQ(Background(), qRgb(255, 0, 0));

    shown = Play(Cancel(), 1);
    EXPECT_EQ(Texts(shown), QStringList{Q(SecretGreater("0"))});
    ExpectTheProgramsCaption(shown);
    EXPECT_EQ(Form().Color(), clYellow);
    EXPECT_EQ(Background(), qRgb(255, 255, 0));

    shown = Play(Type("3"), 2);
    EXPECT_EQ(Texts(shown), (QStringList{Q(Guessed("3")), kChanged}));
    ExpectTheProgramsCaption(shown);
    EXPECT_EQ(Form().Color(), clBtnFace);
    EXPECT_EQ(Form().Secret().NumeroSegreto(), 86);
}

TEST_F(GuessTurnWindow, EveryMessageIsSpokenWithItsSymbolInWords)
{
    const struct {
        const char* typed;
        QStringList spoken;
    } turns[] = {
        {"-5", {Q(SecretGreaterInWords("-5"))}},
        {"50", {Q(SecretLessInWords("50"))}},
        {"0", {Q(GuessedInWords("0")), kChanged}},
    };
    for (const auto& turn : turns) {
        QStringList spoken;
        for (const ShownBox& box : Play(Type(turn.typed), static_cast<int>(turn.spoken.size())))
            spoken << box.spoken;
        EXPECT_EQ(spoken, turn.spoken) << turn.typed;
    }
}

TEST_F(GuessTurnWindow, BadEntryIsReportedAndChangesNothing)
{
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    QTest::mouseClick(Form().Button1, Qt::LeftButton); // the secret is now 3
    // Near misses of accepted entries: a trailing blank fails where a leading one passes, a minus
    // before "$2A" fails where "$2A" alone passes, and 2147483648 is one above the largest 32-bit
    // signed integer.
    const struct {
        const char* typed;
        std::string report;
    } cases[] = {
        {"abc", NotAnInteger("abc")},
        {"42 ", NotAnInteger("42 ")},
        {"-$2A", NotAnInteger("-$2A")},
        {"2147483648", NotAnInteger("2147483648")},
        {"<b>%s%n</b>", NotAnInteger("<b>%s%n</b>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QRgb before = Background();
        // Scripted before the click on Button2 that opens the dialogs: the first step types the
        // entry, the second checks the error box and closes it with Return.
        DialogSequence sequence({Type(c.typed), [&](QDialog& dialog) {
                                     EXPECT_EQ(dialog.windowTitle(), QStringLiteral("trambello"));
                                     EXPECT_EQ(MessageText(dialog), Q(c.report));
                                     EXPECT_NE(dialog.findChild<QLabel*>(QStringLiteral("icon")), nullptr);
                                     QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
                                 }});
        QTest::mouseClick(Form().Button2, Qt::LeftButton);
        EXPECT_EQ(Form().Color(), clAppWorkSpace);
        EXPECT_EQ(Background(), before);
        EXPECT_EQ(Form().Secret().NumeroSegreto(), 3);
        EXPECT_TRUE(Form().isVisible());
    }
    // And the next turn goes on as usual.
    EXPECT_EQ(Texts(Play(Type("3"), 2)), (QStringList{Q(Guessed("3")), kChanged}));
    // The first colour of the cycle: the five bad entries did not advance it.
    EXPECT_EQ(Form().Color(), clBtnFace);
}

TEST_F(GuessTurnWindow, ComparesAnyNumberAndShowsTheSecretOnARightGuess)
{
    // The message shows the parsed number, not the typed text: "$2A" is hexadecimal, 2 * 16 + 10,
    // so it is reported as 42.
    const struct {
        const char* typed;
        std::string shown;
    } cases[] = {
        {"-5", SecretGreater("-5")},
        {"1000", SecretLess("1000")},
        {" 42", SecretLess("42")},
        {"$2A", SecretLess("42")},
        {"+000", Guessed("0")},
    };
    for (const auto& c : cases) {
        // A right guess brings a second box, announcing the changed secret.
        const bool right = c.shown.starts_with("OK");
        const std::vector<ShownBox> shown = Play(Type(c.typed), right ? 2 : 1);
        ASSERT_FALSE(shown.empty()) << c.typed;
        EXPECT_EQ(shown.front().text, Q(c.shown)) << c.typed;
    }
}

} // namespace
