#pragma once

// What the dialog tests do to a dialog, as a player would: keys to its
// window, clicks on its buttons, its close box; and the parts they read.
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "NamedRows.h"

#include <string>
#include <utility>
#include <vector>

namespace DialogTest {

// The dialogs' font as designed: the system font of 8 points, 11 pixels high
// at 96 dpi, drawn in the stand-in family at 20/19 of that.
inline const QString kDialogFamily = QStringLiteral("DejaVu Sans Condensed");
constexpr int kDialogPixelSize = 12;

inline QFont DesignedDialogFont()
{
    QFont font(kDialogFamily);
    font.setPixelSize(kDialogPixelSize);
    return font;
}

// Keys go to the dialog's window, as the desktop delivers them, and reach
// whichever widget has the focus.
inline void Press(QDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(dialog.windowHandle(), key, modifiers);
}

inline void Type(QDialog& dialog, const QString& text)
{
    QTest::keyClicks(dialog.focusWidget(), text);
}

inline void Click(QDialog& dialog, const char* buttonName)
{
    auto* button = dialog.findChild<QPushButton*>(buttonName);
    if (!button) {
        ADD_FAILURE() << "no button " << buttonName;
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

// What the window manager does when the close box is clicked.
inline void CloseBox(QDialog& dialog)
{
    dialog.windowHandle()->close();
}

inline QLabel* Label(QDialog& dialog, const char* name)
{
    return dialog.findChild<QLabel*>(name);
}

inline QLineEdit* EditBox(QDialog& dialog)
{
    return dialog.findChild<QLineEdit*>("value");
}

inline QString Words(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("parola");
    return words.join(u' ');
}

// Enter and Esc with Shift, Ctrl or Alt held.
struct HeldKey : NamedRow {
    Qt::KeyboardModifier modifier;
    Qt::Key key;
    int tabs; // how many Tabs move the focus to where the key is pressed
};

// Each modifier with each key, at each of `places`, named by where it is.
inline std::vector<HeldKey> HeldKeys(const std::vector<std::pair<std::string, int>>& places)
{
    const std::pair<const char*, Qt::KeyboardModifier> modifiers[] = {
        {"Shift", Qt::ShiftModifier}, {"Ctrl", Qt::ControlModifier}, {"Alt", Qt::AltModifier}};
    const std::pair<const char*, Qt::Key> keys[] = {{"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape}};
    std::vector<HeldKey> rows;
    for (const auto& [modifierName, modifier] : modifiers)
        for (const auto& [keyName, key] : keys)
            for (const auto& [place, tabs] : places)
                rows.push_back({modifierName + std::string(keyName) + place, modifier, key, tabs});
    return rows;
}

} // namespace DialogTest
