#pragma once

#include <QString>

// The information box: `text` under the program's title, with a single OK.
void ShowMessage(const QString& text);

// The error box: `text` beside the stop sign, with a single OK.
void ShowErrorBox(const QString& caption, const QString& text);
