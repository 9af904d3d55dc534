#pragma once

#include <QString>

// The information box: `text` under the program's title, with a single OK.
// Assistive technology reads `spokenText` in its place, when one is given.
void ShowMessage(const QString& text, const QString& spokenText = QString());

// The error box: `text` beside the stop sign, with a single OK; assistive
// technology announces it as an alert.
void ShowErrorBox(const QString& caption, const QString& text);
