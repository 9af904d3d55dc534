#pragma once

// What the player reads and hears, written out once for every C++ test: a
// change of wording is one edit in the program and one here. Written by hand,
// not taken from the program's constants, so that a wrong text in the program
// is caught rather than repeated. (The Python tests keep theirs in
// tests/e2e/messages.py.) Plain C++, for the Qt-free tests too; the widget
// tests turn them into QString with Q().
#include <string>
#include <string_view>

namespace ExpectedTexts {

inline constexpr const char* kEntryCaption = "Proponi un numero";
inline constexpr const char* kEntryPrompt = "Scrivi il numero :";
inline constexpr const char* kSecretChanged = "Numero segreto cambiato, ora puoi riprovare";

// The boxes of a turn, shown with the number the player wrote. The first
// begins with a space, as the game has always shown it.
inline std::string SecretGreater(std::string_view number)
{
    return " Il numero segreto è > di " + std::string(number);
}
inline std::string SecretLess(std::string_view number)
{
    return "Il numero segreto è < di " + std::string(number);
}
inline std::string Guessed(std::string_view number)
{
    return "OK, il numero segreto è = " + std::string(number);
}

// The same boxes as a screen reader gets them, the symbols in words.
inline std::string SecretGreaterInWords(std::string_view number)
{
    return " Il numero segreto è maggiore di " + std::string(number);
}
inline std::string SecretLessInWords(std::string_view number)
{
    return "Il numero segreto è minore di " + std::string(number);
}
inline std::string GuessedInWords(std::string_view number)
{
    return "OK, il numero segreto è uguale a " + std::string(number);
}

// The error report for an entry that is not a whole number: the entry
// between quotes, then this.
inline constexpr const char* kNotAnIntegerAfterEntry = "' is not a valid integer value.";
inline std::string NotAnInteger(std::string_view entry)
{
    return "'" + std::string(entry) + kNotAnIntegerAfterEntry;
}

} // namespace ExpectedTexts

// The widget tests compare QStrings; the Qt-free tests do not see Qt at all.
#if __has_include(<QString>)
#include <QString>

namespace ExpectedTexts {

inline QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// For entries that UTF-8 cannot carry, such as half of a surrogate pair.
inline QString QNotAnInteger(const QString& entry)
{
    return QLatin1Char('\'') + entry + QString::fromUtf8(kNotAnIntegerAfterEntry);
}

} // namespace ExpectedTexts
#endif
