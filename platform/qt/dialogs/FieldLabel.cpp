#include "dialogs/FieldLabel.h"

#include <QLabel>

void TieLabelToField(QLabel& label, QWidget& field)
{
    // A label with a buddy reads "&" as the mark of a shortcut key; doubled,
    // it shows as one "&" and marks nothing.
    QString text = label.text();
    label.setText(text.replace(QLatin1Char('&'), QLatin1String("&&")));
    label.setBuddy(&field);
}
