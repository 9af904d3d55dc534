#pragma once

// Every text of the program's own that the player reads or hears, word for
// word, spaces included. (The platform's own texts, "OK", "Cancel" and the
// error messages, are the platform's, in English.)
namespace PlayerTexts {

// What the guess turn says. The three comparison messages end with a space
// because the number follows directly; kSecretIsGreater also begins with
// one, as the game has always shown it. kSecretChanged stands alone and has
// neither.
inline constexpr const char* kEntryTitle = "Proponi un numero";
inline constexpr const char* kEntryPrompt = "Scrivi il numero :";
inline constexpr const char* kInitialEntry = "0";
inline constexpr const char* kSecretIsGreater = " Il numero segreto è > di ";
inline constexpr const char* kSecretIsLess = "Il numero segreto è < di ";
inline constexpr const char* kGuessed = "OK, il numero segreto è = ";
inline constexpr const char* kSecretChanged = "Numero segreto cambiato, ora puoi riprovare";

// What assistive technology calls the picture on the main window.
inline constexpr const char* kPictureName = "Disegno di una bambina";

// The comparison symbols of the messages and the legend in words, as a voice
// reads them (SpokenSymbols.h).
struct SymbolWords {
    char symbol;
    const char* alone;       // the symbol on its own, as in the legend
    const char* beforeValue; // the symbol in a sentence, a value after it
};
inline constexpr SymbolWords kSymbolWords[] = {
    {'>', "maggiore", "maggiore"},
    {'<', "minore", "minore"},
    {'=', "uguale", "uguale a"},
};

} // namespace PlayerTexts
