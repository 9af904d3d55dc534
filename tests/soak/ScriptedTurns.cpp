#include "ScriptedTurns.h"

#include "ExpectedTexts.h"
#include "TurnSteps.h"

#include "controls/TButton.h"
#include "Principale.h"

#include <QDialog>
#include <QTest>

#include <iostream>

namespace {

using namespace ExpectedTexts;

// A box that shows a number: the text made for it, as a QString.
QString Said(std::string (*text)(std::string_view), int number)
{
    return Q(text(std::to_string(number)));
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
                secret == 0 ? QStringList{Said(Guessed, 0), kSecretChanged} : QStringList{Said(SecretGreater, 0)}};
    case 1:
        return {"below", QString::number(secret - 1), {Said(SecretGreater, secret - 1)}};
    case 2:
        return {"above", QString::number(secret + 1), {Said(SecretLess, secret + 1)}};
    case 3:
        return {"equal", QString::number(secret), {Said(Guessed, secret), kSecretChanged}};
    default:
        return {"bad", QStringLiteral("12a"), {Q(NotAnInteger("12a"))}};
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
