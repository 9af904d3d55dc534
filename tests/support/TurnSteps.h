#pragma once

#include <QString>
#include <Qt>

class QDialog;

// What a player does with the two kinds of dialog of a guess turn: the entry
// dialog and the message or error boxes that follow it.

// How the guess gets into the entry box: key by key, as a keyboard layout or
// an input method delivers it, or all at once with Ctrl+V.
enum class EntryInput { Typed, Pasted };

// The entry dialog as it opened.
struct EntryShown {
    bool hasBox = false;
    QString caption;
    QString value;
    QString selected;
};

// What a message or error box showed.
struct ShownBox {
    QString caption;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    bool stopSign = false;
    QString spoken; // what assistive technology reads of the text
};

bool IsEntryDialog(QDialog& dialog);
EntryShown ReadEntry(QDialog& dialog);

// Puts `text` over the selected value and confirms with Enter; returns what
// the box held at that moment.
QString EnterGuess(QDialog& dialog, EntryInput input, const QString& text);
void CancelEntry(QDialog& dialog);

// The text a message or error box shows.
QString MessageText(QDialog& dialog);

// Reads a message or error box and closes it with a click on OK.
ShownBox ReadBox(QDialog& dialog);
