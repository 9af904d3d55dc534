/*
 * Plays the user's part in a guess turn by finding child widgets through their object names and
 * sending them mouse and key events. The box "value" marks an entry dialog, while "text" and
 * "icon" are looked up in message boxes. What a dialog shows is copied out before the click or key
 * that may close it.
 */
#include "TurnSteps.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QLineEdit* EntryBox(QDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("value"));
}

void Click(QDialog& dialog, const QString& button)
{
    // A missing button gets no click, so the dialog simply stays open.
    if (auto* found = dialog.findChild<QPushButton*>(button))
        QTest::mouseClick(found, Qt::LeftButton);
}

// One key per character; what keyClick cannot send goes with its text.
void Type(QLineEdit& box, const QString& text)
{
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is one key event. For é (U+00E9)
    // the key is the capital's code, U+00C9, while the text stays é.
    for (char32_t code : text.toUcs4()) {
        if (code >= 0x20 && code < 0x7f)
            QTest::keyClick(&box, static_cast<char>(code));
        else
            QTest::sendKeyEvent(QTest::Click, &box, static_cast<Qt::Key>(QChar::toUpper(code)),
                                QString::fromUcs4(&code, 1), Qt::NoModifier);
    }
}

void Paste(QLineEdit& box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

bool IsEntryDialog(QDialog& dialog)
{
    return EntryBox(dialog) != nullptr;
}

EntryShown ReadEntry(QDialog& dialog)
{
    QLineEdit* box = EntryBox(dialog);
    if (!box)
        return {false, dialog.windowTitle(), {}, {}};
    return {true, dialog.windowTitle(), box->text(), box->selectedText()};
}

QString EnterGuess(QDialog& dialog, EntryInput input, const QString& text)
{
    QLineEdit* box = EntryBox(dialog);
    if (!box)
        return {};
    if (input == EntryInput::Typed)
        Type(*box, text);
    else
        Paste(*box, text);
    // Read before Return, which may close the dialog, and from the box itself, which may hold
    // something other than `text`.
    const QString held = box->text();
    QTest::keyClick(box, Qt::Key_Return);
    return held;
}

void CancelEntry(QDialog& dialog)
{
    Click(dialog, QStringLiteral("cancel"));
}

QString MessageText(QDialog& dialog)
{
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("text"));
    return label ? label->text() : QString();
}

ShownBox ReadBox(QDialog& dialog)
{
    // The placeholder stays when there is no "text" label, so a failed comparison says what was
    // missing.
    ShownBox shown{dialog.windowTitle(), QStringLiteral("(a box without text)"), Qt::AutoText,
                   dialog.findChild<QLabel*>(QStringLiteral("icon")) != nullptr, QString()};
    if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("text"))) {
        shown.text = label->text();
        shown.format = label->textFormat();
        shown.spoken = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    }
    Click(dialog, QStringLiteral("ok"));
    return shown;
}
