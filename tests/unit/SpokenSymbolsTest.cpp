/*
 * Feeds SpokenSymbols a table of shown texts and compares each result with the wording expected
 * for speech. The table mixes the turn's messages, the legend's lone symbols and edge cases, and
 * each row runs as a test of its own.
 */
#include "ExpectedTexts.h"
#include "PlayerTexts.h"
#include "SpokenSymbols.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct Case {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string shown;
    std::string spoken;
};

class SpokenSymbolsCase : public ::testing::TestWithParam<Case> {};

// A symbol counts when a space or the text's edge stands on both sides. An equals sign becomes
// "uguale a" when a value follows, otherwise "uguale".
TEST_P(SpokenSymbolsCase, SaysTheSymbolInWords)
{
    EXPECT_EQ(SpokenSymbols(GetParam().shown), GetParam().spoken);
}

// The turn's own messages, built as the turn builds them, and the legend.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpokenSymbolsCase,
    ::testing::Values(
        Case{"SecretGreater", PlayerTexts::kSecretIsGreater + "-5"s, ExpectedTexts::SecretGreaterInWords("-5")},
        Case{"SecretLess", PlayerTexts::kSecretIsLess + "50"s, ExpectedTexts::SecretLessInWords("50")},
        Case{"Guessed", PlayerTexts::kGuessed + "0"s, ExpectedTexts::GuessedInWords("0")},
        Case{"NoSymbolKeptWhole", PlayerTexts::kSecretChanged, PlayerTexts::kSecretChanged},
        Case{"LegendGreater", ">", "maggiore"},
        Case{"LegendLess", "<", "minore"},
        Case{"LegendEqual", "=", "uguale"},
        Case{"SymbolAtTheEndHasNoValue", "il numero è =", "il numero è uguale"},
        Case{"SymbolBeforeOnlySpaces", "= ", "uguale "},
        Case{"TouchingSymbolsAreNotComparisons", "a<b x= =y <= ->", "a<b x= =y <= ->"},
        Case{"EverySymbolOfATextInTurn", "1 < 2 > 0 = 0", "1 minore 2 maggiore 0 uguale a 0"},
        Case{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
