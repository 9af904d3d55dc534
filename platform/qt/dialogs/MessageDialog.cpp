#include "dialogs/MessageDialog.h"

#include "desktop/ApplicationTitle.h"
#include "desktop/PixelArt.h"
#include "desktop/WindowAccessibility.h"
#include "dialogs/DialogButton.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/ModalDialog.h"
#include "dialogs/PlainTextLabel.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVariant>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;

// What a box shows beside its text. The error box's stop sign is named for
// assistive technology, and the box is announced as an alert.
struct BoxKind {
    QIcon icon;
    QString iconName;
    bool alert = false;
};

// A message, an optional icon at its left and a single OK that both confirms
// and cancels. Built without QMessageBox, which may sound an alert.
class MessageDialog : public ModalDialog {
public:
    // `spokenText` is what assistive technology reads instead of `text`.
    MessageDialog(const QString& caption, const QString& text, const QString& spokenText, const BoxKind& kind)
    {
        if (kind.alert)
            MarkAsAlert(*this);
        SetUpDialogFrame(*this, caption);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        layout->setSpacing(kMargin);
        auto* message = new QHBoxLayout;
        layout->addLayout(message);
        message->setSpacing(kMargin);
        if (!kind.icon.isNull())
            message->addWidget(IconLabel(kind.icon, kind.iconName), 0, Qt::AlignTop);
        message->addWidget(TextLabel(text, spokenText), 0, Qt::AlignTop);
        layout->addWidget(OkButton(), 0, Qt::AlignHCenter);
        FixSizeAndCentre(*this);
    }

private:
    QLabel* IconLabel(const QIcon& icon, const QString& name)
    {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("icon"));
        label->setAccessibleName(name);
        // The style's drawing at its own size in pixels, on any screen, then
        // enlarged pixel by pixel: Qt 6.8 would otherwise draw it for the
        // screen's scale itself, smoothed.
        label->setPixmap(ForDevice(icon.pixmap(QSize(kIconSize, kIconSize), 1.0), devicePixelRatioF()));
        label->setFixedSize(kIconSize, kIconSize);
        return label;
    }

    QLabel* TextLabel(const QString& text, const QString& spokenText)
    {
        // Wrapped at half the primary monitor's width, even on a wider one.
        QLabel* label = NewPlainTextLabel(this, text, HalfPrimaryScreenWidth());
        label->setObjectName(QStringLiteral("text"));
        label->setAccessibleName(spokenText);
        return label;
    }

    QPushButton* OkButton()
    {
        auto* ok = new DialogButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("ok"));
        ok->setDefault(true);
        ok->setFocus();
        // Esc and the close box reject; either way the box just closes.
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        return ok;
    }
};

// The style's stop sign, made once per style and kept on it. Qt 6.8 makes
// the icon anew at every call, and its pixmap cache keeps the pixmap of
// each new icon, so an error box a turn would pile up 4 KiB a turn.
QIcon StopSign()
{
    static constexpr char kKept[] = "trambelloStopSign";
    QStyle* style = QApplication::style();
    QVariant kept = style->property(kKept);
    if (!kept.isValid()) {
        kept = QVariant::fromValue(style->standardIcon(QStyle::SP_MessageBoxCritical));
        style->setProperty(kKept, kept);
    }
    return kept.value<QIcon>();
}

} // namespace

void ShowMessage(const QString& text, const QString& spokenText)
{
    MessageDialog(ApplicationTitle(), text, spokenText.isNull() ? text : spokenText, BoxKind{}).exec();
}

void ShowErrorBox(const QString& caption, const QString& text)
{
    const BoxKind error{StopSign(), QStringLiteral("Error"), true};
    MessageDialog(caption, text, text, error).exec();
}
