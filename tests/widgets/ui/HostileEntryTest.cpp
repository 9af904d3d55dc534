#include "ExpectedTexts.h"
#include "GuessTurnWindow.h"
#include "NamedRows.h"

#include <vector>

namespace {

using namespace ExpectedTexts;

struct Entry : NamedRow {
    EntryInput input;
    QString text;    // what the player types or pastes
    QString held;    // what the entry box holds when OK is pressed
    QString shown;   // the first box of the turn
    bool rejected;   // shown in the error box, and the turn changes nothing
};

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

Entry Rejected(const char* name, EntryInput input, const QString& text, const QString& held)
{
    return {name, input, text, held, QNotAnInteger(held), true};
}

Entry Rejected(const char* name, EntryInput input, const QString& text)
{
    return Rejected(name, input, text, text);
}

Entry Compared(const char* name, const QString& text, const QString& shown)
{
    return {name, EntryInput::Typed, text, text, shown, false};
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
    return {"EmojiCutInHalfByTheLimit", EntryInput::Pasted, Repeated(U("😀"), 130), held,
            QNotAnInteger(Repeated(U("😀"), 127) + QLatin1Char('?')), true};
}

std::vector<Entry> HostileEntries()
{
    const EntryInput typed = EntryInput::Typed;
    const EntryInput pasted = EntryInput::Pasted;
    const QString less42 = Q(SecretLess("42"));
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
        Compared("LongestNegative", U("-") + QString(253, u'0') + U("1"), Q(SecretGreater("-1"))),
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

class HostileEntry : public GuessTurnWindow, public ::testing::WithParamInterface<Entry> {};

TEST_P(HostileEntry, IsShownWordForWordOrComparedAsANumber)
{
    const Entry& entry = GetParam();
    const TColor color = Form().Color();
    const QRgb background = Background();

    const std::vector<ShownBox> shown = Play(Enter(entry.input, entry.text), 1);
    EXPECT_EQ(held_, entry.held);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, entry.shown);
    EXPECT_EQ(shown[0].caption, QStringLiteral("trambello"));
    EXPECT_EQ(shown[0].stopSign, entry.rejected);
    EXPECT_EQ(shown[0].format, Qt::PlainText);
    EXPECT_EQ(Form().Secret().NumeroSegreto(), 0);
    EXPECT_TRUE(Form().isVisible());
    if (entry.rejected) {
        EXPECT_EQ(Form().Color(), color);
        EXPECT_EQ(Background(), background);
    } else {
        EXPECT_EQ(Form().Color(), clBtnFace);
    }

    // The game goes on: a cancelled entry still guesses 0.
    EXPECT_EQ(Texts(Play(Cancel(), 2)), (QStringList{Q(Guessed("0")), kSecretChanged}));
    EXPECT_EQ(Form().Color(), entry.rejected ? clBtnFace : clRed);
}

INSTANTIATE_TEST_SUITE_P(Entries, HostileEntry, ::testing::ValuesIn(HostileEntries()), RowName());

// A NUL pasted into the box reaches the game, and the report shows it and
// what follows it: the message is not read as a C string.
TEST_F(GuessTurnWindow, PastedNulIsShownInTheReport)
{
    const QString text = QString::fromUtf8("4\0" "2", 3);
    const std::vector<ShownBox> shown = Play(Enter(EntryInput::Pasted, text), 1);
    EXPECT_EQ(held_, text);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QNotAnInteger(text));
}

} // namespace
