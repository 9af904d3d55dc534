/*
 * Rewrites the text in one pass, copying each character unless it is a listed symbol that stands
 * alone.
 */
#include "SpokenSymbols.h"

#include "PlayerTexts.h"

namespace {

using PlayerTexts::SymbolWords;

const SymbolWords* WordsFor(char c)
{
    for (const SymbolWords& words : PlayerTexts::kSymbolWords)
        if (words.symbol == c)
            return &words;
    return nullptr;
}

bool StandsAlone(const std::string& text, std::size_t at)
{
    // Testing for position 0 first keeps text[at - 1] from reading before the start.
    const bool spaceBefore = at == 0 || text[at - 1] == ' ';
    const bool spaceAfter = at + 1 == text.size() || text[at + 1] == ' ';
    return spaceBefore && spaceAfter;
}

bool ValueFollows(const std::string& text, std::size_t at)
{
    // Spaces alone do not count as a value: "= 7" becomes "uguale a 7", but "= " becomes "uguale
    // ".
    return text.find_first_not_of(' ', at + 1) != std::string::npos;
}

} // namespace

std::string SpokenSymbols(const std::string& text)
{
    std::string spoken;
    spoken.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const SymbolWords* words = WordsFor(text[i]);
        if (words && StandsAlone(text, i))
            spoken += ValueFollows(text, i) ? words->beforeValue : words->alone;
        else
            spoken += text[i];
    }
    return spoken;
}
