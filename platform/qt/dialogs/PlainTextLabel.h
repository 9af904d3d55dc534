#pragma once

#include <QString>

class QLabel;
class QWidget;

// A label showing `text` as it is, never as markup, sized by hand: on one
// line when that is no wider than `wrapWidth`, otherwise wrapped at exactly
// that width.
QLabel* NewPlainTextLabel(QWidget* parent, const QString& text, int wrapWidth);
