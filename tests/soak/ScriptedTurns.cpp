#include "ScriptedTurns.h"

#include "TurnSteps.h"

#include "controls/TButton.h"
#include "Principale.h"

#include <QDialog>
#include <QTest>

#include <iostream>

namespace {

// What the boxes say, word for word: a number follows the first three.
const QString kSecretIsGreater = QStringLiteral(" Il numero segreto è > di ");
const QString kSecretIsLess = QStringLiteral("Il numero segreto è < di ");
const QString kGuessed = QStringLiteral("OK, il numero segreto è = ");
const QString kSecretChanged = QStringLiteral("Numero segreto cambiato, ora puoi riprovare");

QString Said(const QString& text, int number)
{
    return text + QString::number(number);
}

} // namespace

ScriptedTurns::ScriptedTurns(TForm1& form)
    : form_(form),
      // A box the script could not close would hang the run: it is closed,
      // and the turn's check reports it.
      answerer_([this](QDialog& dialog) { Answer(dialog); },
                [this](QDialog& dialog) {
                    shown_ << QStringLiteral("(left open: ") + dialog.windowTitle() + QLatin1Char(')');
                })
{
}

// Cancel, a number below the secret, one above, the secret itself and a bad
// entry, round and round.
ScriptedTurns::Turn ScriptedTurns::Next(int turn) const
{
    const int secret = form_.Secret().NumeroSegreto();
    switch (turn % 5) {
    case 0: // a cancelled entry guesses 0, the lowest secret there is
        return {"cancel", QString(),
                secret == 0 ? QStringList{Said(kGuessed, 0), kSecretChanged} : QStringList{Said(kSecretIsGreater, 0)}};
    case 1:
        return {"below", QString::number(secret - 1), {Said(kSecretIsGreater, secret - 1)}};
    case 2:
        return {"above", QString::number(secret + 1), {Said(kSecretIsLess, secret + 1)}};
    case 3:
        return {"equal", QString::number(secret), {Said(kGuessed, secret), kSecretChanged}};
    default:
        return {"bad", QStringLiteral("12a"), {QStringLiteral("'12a' is not a valid integer value.")}};
    }
}

bool ScriptedTurns::Play(int turn)
{
    const Turn next = Next(turn);
    typed_ = next.typed;
    shown_.clear();
    QTest::mouseClick(form_.Button2, Qt::LeftButton);
    if (shown_ == next.expected)
        return true;
    std::cerr << "turn " << turn << " (" << next.kind << "): expected \""
              << next.expected.join(QStringLiteral("\" \"")).toStdString() << "\", shown \""
              << shown_.join(QStringLiteral("\" \"")).toStdString() << "\"\n";
    return false;
}

void ScriptedTurns::Answer(QDialog& dialog)
{
    if (!IsEntryDialog(dialog)) {
        shown_ << ReadBox(dialog).text;
        return;
    }
    if (typed_.isEmpty())
        CancelEntry(dialog);
    else
        EnterGuess(dialog, EntryInput::Typed, typed_);
}
