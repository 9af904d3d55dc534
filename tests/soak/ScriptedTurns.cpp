#include "ScriptedTurns.h"

#include "Principale.h"
#include "TButton.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <iostream>

namespace {

void Click(QDialog& dialog, const char* button)
{
    if (auto* found = dialog.findChild<QPushButton*>(QLatin1String(button)))
        QTest::mouseClick(found, Qt::LeftButton);
}

const QString kChanged = QString::fromUtf8("Numero segreto cambiato, ora puoi riprovare");

QString Greater(int guess)
{
    return QString::fromUtf8(" Il numero segreto è > di ") + QString::number(guess);
}

QString Less(int guess)
{
    return QString::fromUtf8("Il numero segreto è < di ") + QString::number(guess);
}

QString Guessed(int secret)
{
    return QString::fromUtf8("OK, il numero segreto è = ") + QString::number(secret);
}

} // namespace

ScriptedTurns::ScriptedTurns(TForm1& form) : form_(form)
{
    // Polled rather than hooked: the dialogs run their own nested loops.
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Poll(); });
    poll_.start(1);
}

// Cancel, a number below the secret, one above, the secret itself and a bad
// entry, round and round.
ScriptedTurns::Turn ScriptedTurns::Next(int turn) const
{
    const int secret = form_.Secret().NumeroSegreto();
    switch (turn % 5) {
    case 0: // a cancelled entry guesses 0, the lowest secret there is
        return {"cancel", QString(), secret == 0 ? QStringList{Guessed(0), kChanged} : QStringList{Greater(0)}};
    case 1:
        return {"below", QString::number(secret - 1), {Greater(secret - 1)}};
    case 2:
        return {"above", QString::number(secret + 1), {Less(secret + 1)}};
    case 3:
        return {"equal", QString::number(secret), {Guessed(secret), kChanged}};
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

void ScriptedTurns::Poll()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog == current_ || !dialog->isVisible())
        return;
    current_ = dialog;
    Answer(*dialog);
    // A box the script could not close would hang the run: close it and let
    // the turn's check report it.
    if (current_ && current_->isVisible()) {
        shown_ << QStringLiteral("(left open: ") + current_->windowTitle() + QLatin1Char(')');
        current_->reject();
    }
}

void ScriptedTurns::Answer(QDialog& dialog)
{
    if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("value"))) {
        if (typed_.isEmpty()) {
            Click(dialog, "cancel");
            return;
        }
        QTest::keyClicks(box, typed_);
        QTest::keyClick(box, Qt::Key_Return);
        return;
    }
    auto* text = dialog.findChild<QLabel*>(QStringLiteral("text"));
    shown_ << (text ? text->text() : QStringLiteral("(a box without text)"));
    Click(dialog, "ok");
}
