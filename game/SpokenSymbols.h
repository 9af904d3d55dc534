#pragma once

#include <string>

// The comparison symbols of the game's messages and legend, in words, for
// assistive technology: a voice reads "<" as "less", or not at all with
// punctuation turned off, and the player would not learn the direction.
//
// A symbol standing alone between spaces (or at either end of the text)
// becomes its Italian word (PlayerTexts.h): ">" is "maggiore", "<" is
// "minore", "=" is "uguale"; followed by a value, "=" reads "uguale a". A
// symbol touching other characters is not a comparison and is kept, as is
// everything else.
std::string SpokenSymbols(const std::string& text);
