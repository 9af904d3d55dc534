/*
 * Drives whole turns through the real window with clicks and keys, then checks the box texts, the
 * captions, the form's colour, a sampled pixel and the secret. The click on Button2 does not
 * return until the turn's modal dialogs are closed, so the answers are queued in a DialogSequence
 * first and its timer runs them from within the click. Each test starts with the secret 0 and the
 * colour clAppWorkSpace; a finished turn steps the colour, a rejected entry does not.
 */
#include "DialogSequence.h"
#include "MainWindowFixture.h"

#include "ApplicationTitle.h"
#include "ErrorReports.h"
#include "HandlerDispatch.h"
#include "TButton.h"

#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

// A whole turn as the player plays it: a click on "Proponi un numero", the
// entry dialog answered, and the boxes that follow read and closed.
class GuessTurnWindow : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        // The caption expected on the message and error boxes; the entry dialog and the form have
        // captions of their own.
        SetApplicationTitle(QStringLiteral("trambello"));
        SetErrorReport(ReportActionError);
    }
    void TearDown() override { SetErrorReport({}); }

    // Answers the entry dialog: nullptr cancels, anything else is typed over
    // the selected "0" and confirmed with Enter.
    static DialogSequence::Step Answer(const char* typed)
    {
        return [typed](QDialog& dialog) {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("value"));
            // A failed assertion leaves just this step; DialogSequence then reports the dialog as
            // left open and rejects it, so the test does not hang.
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Proponi un numero"));
            EXPECT_EQ(box->text(), QStringLiteral("0"));
            // Typing replaces the 0 because it is selected; otherwise a typed 3 would end up
            // beside it, as 03 or 30.
            EXPECT_EQ(box->selectedText(), QStringLiteral("0"));
            if (!typed) {
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
                return;
            }
            QTest::keyClicks(box, QString::fromUtf8(typed));
            QTest::keyClick(box, Qt::Key_Return);
        };
    }

    // Reads a message box and closes it with OK.
    DialogSequence::Step Read()
    {
        return [this](QDialog& dialog) {
            captions_.push_back(dialog.windowTitle().toStdString());
            shown_.push_back(MessageText(dialog).toStdString());
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        };
    }

    // The count is of boxes after the entry dialog: two for a right guess, one for a wrong one.
    // Too many or too few fail in DialogSequence.
    std::vector<std::string> Play(const char* typed, int boxes)
    {
        shown_.clear();
        std::vector<DialogSequence::Step> steps{Answer(typed)};
        for (int i = 0; i < boxes; ++i)
            steps.push_back(Read());
        // Must exist before the click, and fails the test on leaving scope if steps are left over.
        DialogSequence sequence(std::move(steps));
        QTest::mouseClick(Form().Button2, Qt::LeftButton);
        return shown_;
    }

    // A spot of bare form, right of the labels and left of the picture, which starts at x 296.
    QRgb Background() { return Snapshot().pixel(260, 100); }

    std::vector<std::string> captions_;
    std::vector<std::string> shown_;
};

using Texts = std::vector<std::string>;

TEST_F(GuessTurnWindow, FirstFourTurnsOfARunShowTheirTextsAndStepTheColour)
{
    EXPECT_EQ(Play(nullptr, 2), (Texts{"OK, il numero segreto è = 0", "Numero segreto cambiato, ora puoi riprovare"}));
    EXPECT_EQ(Form().Color(), clBtnFace);
    EXPECT_EQ(Background(), Resolved(clBtnFace).rgb());

    EXPECT_EQ(Play(nullptr, 2), (Texts{"OK, il numero segreto è = 0", "Numero segreto cambiato, ora puoi riprovare"}));
    EXPECT_EQ(Form().Color(), clRed);
    EXPECT_EQ(Background(), qRgb(255, 0, 0));

    EXPECT_EQ(Play(nullptr, 1), Texts{" Il numero segreto è > di 0"});
    EXPECT_EQ(Form().Color(), clYellow);
    EXPECT_EQ(Background(), qRgb(255, 255, 0));

    EXPECT_EQ(Play("3", 2), (Texts{"OK, il numero segreto è = 3", "Numero segreto cambiato, ora puoi riprovare"}));
    EXPECT_EQ(Form().Color(), clBtnFace);
    EXPECT_EQ(Form().Secret().NumeroSegreto(), 86);

    // Play does not clear captions_, so this covers the seven boxes of the four turns.
    for (const std::string& caption : captions_)
        EXPECT_EQ(caption, "trambello");
}

TEST_F(GuessTurnWindow, BadEntryIsReportedAndChangesNothing)
{
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    QTest::mouseClick(Form().Button1, Qt::LeftButton); // the secret is now 3
    const struct {
        const char* typed;
        // The box ends the sentence with a period that the exception's own message does not have.
        const char* report;
    } cases[] = {
        {"abc", "'abc' is not a valid integer value."},
        {"42 ", "'42 ' is not a valid integer value."},
        {"-$2A", "'-$2A' is not a valid integer value."},
        {"2147483648", "'2147483648' is not a valid integer value."},
        {"<b>%s%n</b>", "'<b>%s%n</b>' is not a valid integer value."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QRgb before = Background();
        DialogSequence sequence({Answer(c.typed), [&](QDialog& dialog) {
                                     EXPECT_EQ(dialog.windowTitle(), QStringLiteral("trambello"));
                                     EXPECT_EQ(MessageText(dialog), QString::fromUtf8(c.report));
                                     EXPECT_NE(dialog.findChild<QLabel*>(QStringLiteral("icon")), nullptr);
                                     // Sent to the window and not to a button, so the box itself
                                     // has to close on Enter.
                                     QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
                                 }});
        QTest::mouseClick(Form().Button2, Qt::LeftButton);
        EXPECT_EQ(Form().Color(), clAppWorkSpace);
        EXPECT_EQ(Background(), before);
        EXPECT_EQ(Form().Secret().NumeroSegreto(), 3);
        EXPECT_TRUE(Form().isVisible());
    }
    // And the next turn goes on as usual.
    EXPECT_EQ(Play("3", 2), (Texts{"OK, il numero segreto è = 3", "Numero segreto cambiato, ora puoi riprovare"}));
    // This is the first step from clAppWorkSpace, as the rejected entries took none.
    EXPECT_EQ(Form().Color(), clBtnFace);
}

TEST_F(GuessTurnWindow, ComparesAnyNumberAndShowsTheSecretOnARightGuess)
{
    // The secret stays 0 through the table, since wrong guesses draw nothing. $2A is 2 * 16 + 10 =
    // 42, and the text for a greater secret begins with a space.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"-5", " Il numero segreto è > di -5"},
        {"1000", "Il numero segreto è < di 1000"},
        {" 42", "Il numero segreto è < di 42"},
        {"$2A", "Il numero segreto è < di 42"},
        {"+000", "OK, il numero segreto è = 0"},
    };
    for (const auto& c : cases) {
        const bool right = std::string(c.shown).starts_with("OK");
        const Texts shown = Play(c.typed, right ? 2 : 1);
        ASSERT_FALSE(shown.empty()) << c.typed;
        EXPECT_EQ(shown.front(), c.shown) << c.typed;
    }
}

} // namespace
