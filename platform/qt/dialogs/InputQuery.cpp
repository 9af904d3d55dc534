#include "dialogs/InputQuery.h"

#include "dialogs/DialogButton.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/FieldLabel.h"
#include "dialogs/ModalDialog.h"
#include "dialogs/PlainTextLabel.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 8;
constexpr int kPromptGap = 4;
constexpr int kButtonsGap = 12;
constexpr int kButtonSpacing = 8;
constexpr int kMaxLength = 255;

// Room for about 45 average characters, the classic proportions, which also
// leaves the caption bar room for the title; a longer prompt widens the box,
// up to half the screen, and wraps beyond.
int ContentWidth(const QDialog& dialog, const QString& prompt)
{
    const QFontMetrics metrics = dialog.fontMetrics();
    const int base = std::clamp(metrics.averageCharWidth() * 45, 200, 320);
    const int widest = HalfScreenWidth(dialog);
    return std::max(base, std::min(metrics.size(0, prompt).width(), widest));
}

QLabel* AddPrompt(QDialog& dialog, QVBoxLayout& layout, const QString& prompt, int width)
{
    QLabel* label = NewPlainTextLabel(&dialog, prompt, width);
    label->setObjectName(QStringLiteral("prompt"));
    layout.addWidget(label, 0, Qt::AlignLeft);
    return label;
}

QLineEdit* AddEditBox(QDialog& dialog, QVBoxLayout& layout, const QString& value, int width)
{
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("value"));
    edit->setMaxLength(kMaxLength);
    edit->setText(value);
    // Selected, so that the first key typed replaces the old value.
    edit->selectAll();
    edit->setFixedWidth(width);
    layout.addWidget(edit);
    return edit;
}

DialogButton* AddButton(QDialog& dialog, QHBoxLayout& row, const QString& text, const QString& name)
{
    auto* button = new DialogButton(text, &dialog);
    button->setObjectName(name);
    row.addWidget(button);
    return button;
}

// OK and Cancel side by side, centred as a pair; returns OK.
QPushButton* AddButtons(QDialog& dialog, QVBoxLayout& layout)
{
    layout.addSpacing(kButtonsGap - layout.spacing());
    auto* row = new QHBoxLayout;
    layout.addLayout(row);
    row->setSpacing(kButtonSpacing);
    row->addStretch();
    DialogButton* ok = AddButton(dialog, *row, QStringLiteral("OK"), QStringLiteral("ok"));
    DialogButton* cancel = AddButton(dialog, *row, QStringLiteral("Cancel"), QStringLiteral("cancel"));
    row->addStretch();

    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QWidget::setTabOrder(ok, cancel);
    return ok;
}

} // namespace

bool InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    ModalDialog dialog;
    SetUpDialogFrame(dialog, caption);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kPromptGap);

    const int width = ContentWidth(dialog, prompt);
    QLabel* label = AddPrompt(dialog, *layout, prompt, width);
    QLineEdit* edit = AddEditBox(dialog, *layout, value, width);
    // The box is named by the prompt, which a screen reader then speaks once.
    TieLabelToField(*label, *edit);
    QPushButton* ok = AddButtons(dialog, *layout);
    QWidget::setTabOrder(edit, ok);
    edit->setFocus();

    FixSizeAndCentre(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = edit->text();
    return true;
}
