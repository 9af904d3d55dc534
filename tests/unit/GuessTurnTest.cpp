/*
 * Runs PlayGuessTurn with a scripted player in place of dialogs and compares the recorded calls,
 * in order, with the expected ones. The fixture holds one SecretNumber and one ScriptedUi, so
 * within a test the secret, the position in the draw sequence and the colour carry over from turn
 * to turn, while the log starts empty for each. The expected secrets rest on the fixed draws 0, 3,
 * 86, 20, so an added draw shifts those after it. The last test checks NextColor without a turn.
 */
#include "ColorCycle.h"
#include "Exception.h"
#include "ExpectedTexts.h"
#include "GuessTurn.h"
#include "SecretNumber.h"
#include "TurnUi.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

// Plays the player's part from a script and writes down everything the turn
// does, in order.
class ScriptedUi : public TurnUi {
public:
    TColor color = clAppWorkSpace;
    std::deque<std::optional<std::string>> entries; // nullopt: Cancel
    std::vector<std::string> events;

    bool InputQuery(const std::string& caption, const std::string& prompt,
                    std::string& value) override
    {
        // Logged before the entry is applied, so the line holds the value the turn preset, the 0
        // at the end of kQuery.
        events.push_back("query " + caption + " | " + prompt + " | " + value);
        // front() on an empty deque is undefined, so a turn that asks twice ends in an exception
        // here.
        if (entries.empty())
            throw std::logic_error("turn asked for an entry the script does not have");
        const std::optional<std::string> entry = entries.front();
        entries.pop_front();
        // Cancel leaves value as it came in: the preset "0" stays and the turn goes on to guess 0.
        if (!entry)
            return false;
        value = *entry;
        return true;
    }
    void ShowMessage(const std::string& text) override { events.push_back("message " + text); }
    void MessageBeep(unsigned type) override { events.push_back("beep " + std::to_string(type)); }
    TColor Color() const override { return color; }
    void SetColor(TColor value) override
    {
        events.push_back("color " + std::to_string(value));
        color = value;
    }
};

class GuessTurn : public ::testing::Test {
protected:
    SecretNumber secret;
    ScriptedUi ui;

    std::vector<std::string> Play(std::optional<std::string> entry)
    {
        ui.events.clear();
        ui.entries = {entry};
        // When this throws, the return is skipped; the events stay in ui.events, where the
        // bad-entry test reads them.
        PlayGuessTurn(secret, ui);
        return ui.events;
    }
};

using namespace ExpectedTexts;

const std::string kQuery = std::string("query ") + kEntryCaption + " | " + kEntryPrompt + " | 0";

std::string Message(const std::string& text)
{
    return "message " + text;
}

std::string Color(TColor c)
{
    return "color " + std::to_string(c);
}

TEST_F(GuessTurn, FirstFourTurnsOfARun)
{
    // Cancelled entry on a fresh start: "0" equals the secret 0.
    EXPECT_EQ(Play(std::nullopt),
              (std::vector<std::string>{kQuery, Message(Guessed("0")),
                                        Message(kSecretChanged),
                                        "beep 0", Color(clBtnFace)}));
    EXPECT_EQ(secret.NumeroSegreto(), 0); // the first draw of a run is 0

    // Again right; the next draw is 3.
    EXPECT_EQ(Play(std::nullopt),
              (std::vector<std::string>{kQuery, Message(Guessed("0")),
                                        Message(kSecretChanged),
                                        "beep 0", Color(clRed)}));
    EXPECT_EQ(secret.NumeroSegreto(), 3);

    EXPECT_EQ(Play(std::nullopt), (std::vector<std::string>{kQuery,
                                                            Message(SecretGreater("0")),
                                                            "beep 0", Color(clYellow)}));

    EXPECT_EQ(Play("3"),
              (std::vector<std::string>{kQuery, Message(Guessed("3")),
                                        Message(kSecretChanged),
                                        "beep 0", Color(clBtnFace)}));
    EXPECT_EQ(secret.NumeroSegreto(), 86);
}

TEST_F(GuessTurn, SaysHowTheGuessComparesAndFormatsTheNumber)
{
    for (int i = 0; i < 3; ++i)
        secret.DrawSecret(); // 0, 3, 86
    ASSERT_EQ(secret.NumeroSegreto(), 86);
    // Wrong guesses draw nothing, so one secret serves the whole table. Messages carry the parsed
    // number, not the typed text: $7FFFFFFF becomes 2147483647, spaces and leading zeros go, and
    // $80000000 sets the sign bit and reads as -2147483648.
    const struct {
        const char* entry;
        std::string message;
    } cases[] = {
        {"-5", SecretGreater("-5")},
        {"85", SecretGreater("85")},
        {"87", SecretLess("87")},
        {"1000", SecretLess("1000")},
        {"$7FFFFFFF", SecretLess("2147483647")},
        {"  -0042", SecretGreater("-42")},
        {"$80000000", SecretGreater("-2147483648")},
    };
    for (const auto& c : cases) {
        const auto events = Play(c.entry);
        // A wrong guess gives query, message, beep and colour; a right one adds kSecretChanged and
        // makes five. The check also keeps events[1] in range.
        ASSERT_EQ(events.size(), 4u) << c.entry;
        EXPECT_EQ(events[1], Message(c.message)) << c.entry;
        EXPECT_EQ(secret.NumeroSegreto(), 86) << c.entry;
    }
}

TEST_F(GuessTurn, ShowsTheSecretNotTheEntryOnARightGuess)
{
    for (const char* entry : {"086", "$56", " +86", "0x0056", "+0000086"}) {
        SecretNumber fresh;
        for (int i = 0; i < 3; ++i)
            fresh.DrawSecret();
        // A right guess draws a new secret, so each round has to go back to 86. The copy brings
        // the generator's position along, which makes the next draw the fourth, 20.
        secret = fresh;
        const auto events = Play(entry);
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[1], Message(Guessed("86"))) << entry;
        EXPECT_EQ(secret.NumeroSegreto(), 20) << entry;
    }
}

TEST_F(GuessTurn, BadEntryEndsTheTurnWithNothingShownSoundedOrChanged)
{
    secret.DrawSecret();
    secret.DrawSecret(); // 3
    // The closing turn must step from red to yellow, which shows that the failed turns did not
    // move the colour.
    ui.color = clRed;
    for (const char* entry : {"abc", "", "42 ", "-$2A", "2147483648"}) {
        try {
            Play(entry);
            ADD_FAILURE() << "no error for " << entry;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("'") + entry + "' is not a valid integer value");
        }
        EXPECT_EQ(ui.events, std::vector<std::string>{kQuery}) << entry;
        EXPECT_EQ(ui.color, clRed);
        EXPECT_EQ(secret.NumeroSegreto(), 3);
    }
    // The next turn works as usual.
    EXPECT_EQ(Play("3").back(), Color(clYellow));
}

TEST_F(GuessTurn, SharesTheGeneratorWithTheNewSecretButton)
{
    secret.DrawSecret();
    secret.DrawSecret(); // two presses of "new secret": 0, then 3
    // The right guess takes the third draw of the same sequence, 86; a separate generator would
    // start again at 0.
    Play("3");
    EXPECT_EQ(secret.NumeroSegreto(), 86);
}

TEST(ColorCycle, StepsThroughFaceRedYellowAndRestartsFromAnyOtherColor)
{
    // 0x8000000F masked to its low byte is 0x0F. It must lead to clBtnFace; were it taken for
    // clBtnFace itself, the result would be clRed.
    const struct {
        TColor from, to;
    } cases[] = {{clAppWorkSpace, clBtnFace}, {clBtnFace, clRed},   {clRed, clYellow},
                 {clYellow, clBtnFace},       {clWhite, clBtnFace}, {0x8000000Fu & 0xFF, clBtnFace},
                 {0x800000FFu, clBtnFace}};
    for (const auto& c : cases)
        EXPECT_EQ(NextColor(c.from), c.to) << std::hex << c.from;
}

} // namespace
