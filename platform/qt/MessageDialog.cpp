/*
 * Shows a modal box with a message and one OK button, with a stop icon for errors. The constructor
 * builds the whole box: the shared frame first, then a row of icon and text above the button, and
 * the fixed size last, because it follows from the finished layout. ShowMessage and ShowErrorBox
 * differ in caption and icon, and return once the box is closed.
 */
#include "MessageDialog.h"

#include "ApplicationTitle.h"
#include "DialogButton.h"
#include "DialogFrame.h"
#include "PlainTextLabel.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;

// A message, an optional icon at its left and a single OK that both confirms
// and cancels. Built without QMessageBox, which may sound an alert.
class MessageDialog : public QDialog {
public:
    MessageDialog(const QString& caption, const QString& text, const QIcon& icon)
    {
        SetUpDialogFrame(*this, caption);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        layout->setSpacing(kMargin);
        auto* message = new QHBoxLayout;
        layout->addLayout(message);
        message->setSpacing(kMargin);
        // A null icon adds no label, so the text starts at the left margin.
        if (!icon.isNull())
            message->addWidget(IconLabel(icon), 0, Qt::AlignTop);
        message->addWidget(TextLabel(text), 0, Qt::AlignTop);
        layout->addWidget(OkButton(), 0, Qt::AlignHCenter);
        FixSizeAndCentre(*this);
    }

private:
    QLabel* IconLabel(const QIcon& icon)
    {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("icon"));
        label->setPixmap(icon.pixmap(kIconSize, kIconSize));
        // QIcon may return a smaller pixmap than asked for; the fixed size keeps the text column
        // in place.
        label->setFixedSize(kIconSize, kIconSize);
        return label;
    }

    QLabel* TextLabel(const QString& text)
    {
        QLabel* label = NewPlainTextLabel(this, text, HalfScreenWidth(*this));
        label->setObjectName(QStringLiteral("text"));
        return label;
    }

    QPushButton* OkButton()
    {
        auto* ok = new DialogButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("ok"));
        // Being the default makes Enter in the dialog press OK; the focus lets Space do so too.
        ok->setDefault(true);
        ok->setFocus();
        // Esc and the close box reject; either way the box just closes.
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        return ok;
    }
};

} // namespace

void ShowMessage(const QString& text)
{
    MessageDialog(ApplicationTitle(), text, QIcon()).exec();
}

void ShowErrorBox(const QString& caption, const QString& text)
{
    const QIcon stop = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    MessageDialog(caption, text, stop).exec();
}
