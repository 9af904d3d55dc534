#pragma once

#include "DialogAnswerer.h"

#include <QStringList>

class QDialog;
class TForm1;

// Plays guess turns on the real window the way a player would: a click on
// "Proponi un numero", the entry dialog answered, each box that follows read
// and closed with OK.
class ScriptedTurns {
public:
    explicit ScriptedTurns(TForm1& form);

    // Plays turn number `turn`; false, with the reason on stderr, when the
    // boxes did not say what the turn's entry calls for.
    bool Play(int turn);

private:
    struct Turn {
        const char* kind;
        QString typed;        // empty: the entry is cancelled
        QStringList expected; // the boxes' texts
    };

    Turn Next(int turn) const;
    void Answer(QDialog& dialog);

    TForm1& form_;
    QString typed_;
    QStringList shown_;
    DialogAnswerer answerer_;
};
