/*
 * Measures the text unwrapped in the label's own font, chooses one line or wrapping from that
 * width, and fixes the label's size to match, so no layout resizes it.
 */
#include "dialogs/PlainTextLabel.h"

#include <QLabel>

QLabel* NewPlainTextLabel(QWidget* parent, const QString& text, int wrapWidth)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setText(text);
    const bool fitsOnOneLine = label->fontMetrics().size(0, text).width() <= wrapWidth;
    label->setWordWrap(!fitsOnOneLine);
    if (fitsOnOneLine)
        label->setFixedSize(label->sizeHint());
    else
        label->setFixedSize(wrapWidth, label->heightForWidth(wrapWidth));
    return label;
}
