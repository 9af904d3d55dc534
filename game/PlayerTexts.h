#pragma once

// What the guess turn says, word for word, spaces included. The three
// comparison messages end with a space because the number follows directly;
// kSecretIsGreater also begins with one, as the game has always shown it.
// kSecretChanged stands alone and has neither.
namespace PlayerTexts {
inline constexpr const char* kEntryTitle = "Proponi un numero";
inline constexpr const char* kEntryPrompt = "Scrivi il numero :";
inline constexpr const char* kInitialEntry = "0";
inline constexpr const char* kSecretIsGreater = " Il numero segreto è > di ";
inline constexpr const char* kSecretIsLess = "Il numero segreto è < di ";
inline constexpr const char* kGuessed = "OK, il numero segreto è = ";
inline constexpr const char* kSecretChanged = "Numero segreto cambiato, ora puoi riprovare";
} // namespace PlayerTexts
