#include "DialogSequence.h"
#include "MainWindowFixture.h"

#include "ApplicationTitle.h"
#include "ErrorReports.h"
#include "HandlerDispatch.h"
#include "TButton.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

#include <ostream>
#include <string>
#include <vector>

namespace {

// How the text gets into the entry box: key by key, as a keyboard layout or
// an input method delivers it, or all at once with Ctrl+V.
enum class Input { Typed, Pasted };

struct Entry {
    const char* name;
    Input input;
    QString text;    // what the player types or pastes
    QString held;    // what the entry box holds when OK is pressed
    QString shown;   // the first box of the turn
    bool rejected;   // shown in the error box, and the turn changes nothing
};

void PrintTo(const Entry& entry, std::ostream* os)
{
    *os << entry.name;
}

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString NotAnInteger(const QString& held)
{
    return QLatin1Char('\'') + held + QStringLiteral("' is not a valid integer value.");
}

Entry Rejected(const char* name, Input input, const QString& text, const QString& held)
{
    return {name, input, text, held, NotAnInteger(held), true};
}

Entry Rejected(const char* name, Input input, const QString& text)
{
    return Rejected(name, input, text, text);
}

Entry Compared(const char* name, const QString& text, const QString& shown)
{
    return {name, Input::Typed, text, text, shown, false};
}

// "0123456789" over and over, so that a cut shows where it fell.
QString Pattern(int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(u'0' + i % 10);
    return text;
}

QString Repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// 128 emoji are 256 UTF-16 units: the box keeps 255, the last one half an
// emoji, which becomes "?" on the way to the game's UTF-8 text.
Entry HalfAnEmoji()
{
    const QString held = Repeated(U("😀"), 127) + QChar(0xD83D);
    return {"EmojiCutInHalfByTheLimit", Input::Pasted, Repeated(U("😀"), 130), held,
            NotAnInteger(Repeated(U("😀"), 127) + QLatin1Char('?')), true};
}

std::vector<Entry> HostileEntries()
{
    const Input typed = Input::Typed;
    const Input pasted = Input::Pasted;
    const QString less42 = U("Il numero segreto è < di 42");
    return {
        Rejected("BoldMarkup", typed, U("<b>x</b>")),
        Rejected("ImageMarkup", typed, U("<img src=x>")),
        Rejected("LinkMarkup", typed, U("<a href=\"http://x\">y</a>")),
        Rejected("PrintfDirectives", typed, U("%s%n%x%p")),
        Rejected("ArgPlaceholders", typed, U("%1 %2")),
        Rejected("TypedPastTheLimit", typed, Pattern(300), Pattern(255)),
        Rejected("PastedPastTheLimit", pasted, Pattern(1000), Pattern(255)),
        Rejected("LongestNines", typed, QString(255, u'9')),
        Compared("LongestLeadingZeros", QString(253, u'0') + U("42"), less42),
        Compared("LongestHexLeadingZeros", U("$") + QString(250, u'0') + U("2A"), less42),
        Compared("LongestNegative", U("-") + QString(253, u'0') + U("1"), U(" Il numero segreto è > di -1")),
        Rejected("PastedNewline", pasted, U("4\n2")),
        Rejected("PastedCarriageReturnNewline", pasted, U("4\r\n2")),
        Rejected("PastedTrailingNewline", pasted, U("42\n")),
        Rejected("PastedLineSeparator", pasted, U("4\u2028" "2")),
        Rejected("PastedTab", pasted, U("\t42")),
        Rejected("PastedControlCharacter", pasted, U("4\x01" "2")),
        Rejected("PastedDelete", pasted, U("\x7f")),
        Rejected("PastedZeroWidthSpace", pasted, U("4\u200b" "2")),
        Rejected("PastedByteOrderMark", pasted, QChar(0xfeff) + U("42")),
        Rejected("NoBreakSpace", typed, U("\u00a0" "42")),
        Rejected("ArabicLetters", typed, U("مرحبا")),
        Rejected("HebrewLetters", typed, U("שלום")),
        Rejected("RightToLeftOverride", typed, U("\u202e" "42")),
        Rejected("CombiningAccent", typed, U("4\u0301" "2")),
        Rejected("Emoji", typed, U("😀")),
        Rejected("EmojiBetweenDigits", typed, U("4😀2")),
        HalfAnEmoji(),
        Rejected("ArabicIndicDigits", typed, U("٤٢")),
        Rejected("FullwidthDigits", typed, U("４２")),
        Rejected("DevanagariDigits", typed, U("४२")),
    };
}

// What a message or error box showed.
struct Box {
    QString caption;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    bool stopSign = false;
};

// A guess turn with a fresh window, the secret still 0, and the reports the
// program installs at start-up.
class EntryTurn : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        previousTitle_ = ApplicationTitle();
        SetApplicationTitle(QStringLiteral("trambello"));
        SetErrorReport(ReportActionError);
    }

    void TearDown() override
    {
        SetErrorReport({});
        SetApplicationTitle(previousTitle_);
        QApplication::clipboard()->clear();
    }

    // One key per character; what keyClicks cannot send goes with its text.
    static void Type(QLineEdit& box, const QString& text)
    {
        for (char32_t code : text.toUcs4()) {
            if (code >= 0x20 && code < 0x7f)
                QTest::keyClick(&box, static_cast<char>(code));
            else
                QTest::sendKeyEvent(QTest::Click, &box, static_cast<Qt::Key>(QChar::toUpper(code)),
                                    QString::fromUcs4(&code, 1), Qt::NoModifier);
        }
    }

    static void Paste(QLineEdit& box, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    }

    // Puts `text` over the selected "0" and confirms with Enter.
    DialogSequence::Step Enter(Input input, const QString& text)
    {
        return [this, input, text](QDialog& dialog) {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("value"));
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(box->selectedText(), QStringLiteral("0"));
            if (input == Input::Typed)
                Type(*box, text);
            else
                Paste(*box, text);
            held_ = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        };
    }

    static void Cancel(QDialog& dialog)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    }

    DialogSequence::Step Read()
    {
        return [this](QDialog& dialog) {
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("text"));
            ASSERT_NE(label, nullptr);
            boxes_.push_back({dialog.windowTitle(), label->text(), label->textFormat(),
                              dialog.findChild<QLabel*>(QStringLiteral("icon")) != nullptr});
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        };
    }

    std::vector<Box> Play(DialogSequence::Step entry, int boxes)
    {
        boxes_.clear();
        std::vector<DialogSequence::Step> steps{std::move(entry)};
        for (int i = 0; i < boxes; ++i)
            steps.push_back(Read());
        DialogSequence sequence(std::move(steps));
        QTest::mouseClick(Form().Button2, Qt::LeftButton);
        return boxes_;
    }

    static QStringList Texts(const std::vector<Box>& boxes)
    {
        QStringList texts;
        for (const Box& box : boxes)
            texts << box.text;
        return texts;
    }

    QRgb Background() { return Snapshot().pixel(260, 100); }

    QString held_;

private:
    QString previousTitle_;
    std::vector<Box> boxes_;
};

class HostileEntry : public EntryTurn, public ::testing::WithParamInterface<Entry> {};

TEST_P(HostileEntry, IsShownWordForWordOrComparedAsANumber)
{
    const Entry& entry = GetParam();
    const TColor colour = Form().Color();
    const QRgb background = Background();

    const std::vector<Box> shown = Play(Enter(entry.input, entry.text), 1);
    EXPECT_EQ(held_, entry.held);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, entry.shown);
    EXPECT_EQ(shown[0].caption, QStringLiteral("trambello"));
    EXPECT_EQ(shown[0].stopSign, entry.rejected);
    EXPECT_EQ(shown[0].format, Qt::PlainText);
    EXPECT_EQ(Form().Secret().NumeroSegreto(), 0);
    EXPECT_TRUE(Form().isVisible());
    if (entry.rejected) {
        EXPECT_EQ(Form().Color(), colour);
        EXPECT_EQ(Background(), background);
    } else {
        EXPECT_EQ(Form().Color(), clBtnFace);
    }

    // The game goes on: a cancelled entry still guesses 0.
    EXPECT_EQ(Texts(Play(Cancel, 2)), (QStringList{U("OK, il numero segreto è = 0"),
                                                   U("Numero segreto cambiato, ora puoi riprovare")}));
    EXPECT_EQ(Form().Color(), entry.rejected ? clBtnFace : clRed);
}

INSTANTIATE_TEST_SUITE_P(Entries, HostileEntry, ::testing::ValuesIn(HostileEntries()),
                         [](const auto& info) { return std::string(info.param.name); });

// A NUL pasted into the box reaches the game, and the report shows it and
// what follows it: the message is not read as a C string.
TEST_F(EntryTurn, PastedNulIsShownInTheReport)
{
    const QString text = QString::fromUtf8("4\0" "2", 3);
    const std::vector<Box> shown = Play(Enter(Input::Pasted, text), 1);
    EXPECT_EQ(held_, text);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, NotAnInteger(text));
}

} // namespace
