#pragma once

#include <QString>

// Asks the player for a line of text in a small modal dialog that shows
// `prompt` above a box holding `value`. On OK stores the text exactly as typed
// in `value` and returns true; on Cancel, Esc or the close box leaves `value`
// alone and returns false.
bool InputQuery(const QString& caption, const QString& prompt, QString& value);
