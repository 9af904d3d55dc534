#include "DialogSequence.h"
#include "DialogTestSteps.h"
#include "NamedRows.h"
#include "QtPrinters.h"

#include "desktop/ApplicationTitle.h"
#include "dialogs/InputQuery.h"
#include "dialogs/MessageDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// What the entry query and both message boxes share: caption, owner, place,
// the system look, and texts shown as they are.

namespace {

using namespace DialogTest;

struct DialogKind : NamedRow {
    QString caption;
    // Opens the dialog showing `text`: its prompt or its message.
    std::function<void(const QString& text)> open;
    const char* textLabel;
};

const QString kTitle = QStringLiteral("Trambello");

const DialogKind kDialogKinds[] = {
    {"InputQuery", QStringLiteral("Indovina"),
     [](const QString& text) {
         QString value = QStringLiteral("0");
         InputQuery(QStringLiteral("Indovina"), text, value);
     },
     "prompt"},
    {"ShowMessage", kTitle, [](const QString& text) { ShowMessage(text); }, "text"},
    {"ShowErrorBox", QStringLiteral("Errore"),
     [](const QString& text) { ShowErrorBox(QStringLiteral("Errore"), text); }, "text"},
};

// The program's own window font, colours and icon differ from the dialogs'.
class EveryDialog : public ::testing::TestWithParam<DialogKind> {
protected:
    void SetUp() override
    {
        QFont windowFont(QStringLiteral("DejaVu Serif"));
        windowFont.setPixelSize(21);
        QApplication::setFont(windowFont);

        QPalette palette = savedPalette_;
        palette.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
        palette.setColor(QPalette::Button, QColor(0xd4, 0xd0, 0xc8));
        QApplication::setPalette(palette);

        QPixmap red(16, 16);
        red.fill(Qt::red);
        QApplication::setWindowIcon(QIcon(red));
        SetApplicationTitle(kTitle);
    }

    void TearDown() override
    {
        QApplication::setFont(savedFont_);
        QApplication::setPalette(savedPalette_);
        QApplication::setWindowIcon(QIcon());
        SetApplicationTitle(QString());
    }

    // Opens the dialog for `text`, runs `check` on it and closes it.
    void Inspect(const QString& text, std::function<void(QDialog&)> check)
    {
        DialogSequence script([&](QDialog& dialog) {
            check(dialog);
            Press(dialog, Qt::Key_Escape);
        });
        GetParam().open(text);
    }

private:
    QFont savedFont_ = QApplication::font();
    QPalette savedPalette_ = QApplication::palette();
};

TEST_P(EveryDialog, HasACaptionWithOnlyACloseBoxAndAFixedSize)
{
    Inspect(QStringLiteral("Proponi un numero"), [this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), GetParam().caption);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->text(QAccessible::Name), GetParam().caption);
        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        // Qt pairs the close box with the system menu hint itself.
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                              | Qt::WindowContextHelpButtonHint));
        EXPECT_EQ(dialog.minimumSize(), dialog.size());
        EXPECT_EQ(dialog.maximumSize(), dialog.size());
        EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    });
}

// The window the player is using owns the dialog, so that the desktop keeps
// the dialog over it; the dialog stays a window of its own, in its own look,
// and still in the middle of the screen.
TEST_P(EveryDialog, BelongsToTheWindowInUse)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("TRAMBELLO"));
    window.setGeometry(10, 10, 200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Inspect(QStringLiteral("Proponi un numero"), [&](QDialog& dialog) {
        EXPECT_EQ(dialog.parentWidget(), &window);
        EXPECT_TRUE(dialog.isWindow());
        EXPECT_EQ(dialog.windowHandle()->transientParent(), window.windowHandle());
        EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(QFontInfo(dialog.font()).family(), kDialogFamily);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_NEAR(dialog.frameGeometry().center().x(), screen.center().x(), 1);
    });
}

TEST_P(EveryDialog, BelongsToNoWindowBeforeAnyIsUp)
{
    Inspect(QStringLiteral("Proponi un numero"), [](QDialog& dialog) {
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        EXPECT_EQ(dialog.windowHandle()->transientParent(), nullptr);
    });
}

TEST_P(EveryDialog, IsCentredOnTheScreen)
{
    Inspect(QStringLiteral("Proponi un numero"), [](QDialog& dialog) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_NEAR(dialog.frameGeometry().center().x(), screen.center().x(), 1);
        EXPECT_NEAR(dialog.frameGeometry().center().y(), screen.center().y(), 1);
    });
}

TEST_P(EveryDialog, KeepsTheSystemLookWhateverTheWindowsUse)
{
    Inspect(QStringLiteral("Proponi un numero"), [](QDialog& dialog) {
        ASSERT_NE(QFontInfo(QApplication::font()).family(), kDialogFamily);
        for (const QWidget* part : dialog.findChildren<QWidget*>()) {
            const QFontInfo used(part->font());
            EXPECT_EQ(used.family(), kDialogFamily) << part->objectName().toStdString();
            EXPECT_EQ(used.pixelSize(), kDialogPixelSize) << part->objectName().toStdString();
        }
        const QImage face = dialog.grab().toImage();
        EXPECT_EQ(face.pixelColor(2, 2), QApplication::palette().color(QPalette::Button));

        // What the window manager is given: the program's icon stands in for a null one.
        const QImage icon = dialog.windowHandle()->icon().pixmap(16, 16).toImage();
        bool blank = true;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                blank = blank && icon.pixelColor(x, y).alpha() == 0;
        EXPECT_TRUE(blank);
    });
}

// What a label draws of its text, on white.
QImage Drawn(QLabel& label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// What a label of the same look draws for `text` taken as plain text.
QImage DrawnAsPlainText(const QLabel& like, const QString& text)
{
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(like.font());
    plain.setPalette(like.palette());
    plain.setAlignment(like.alignment());
    plain.setWordWrap(like.wordWrap());
    plain.setText(text);
    plain.setFixedSize(like.size());
    return Drawn(plain);
}

// The texts are data: markup and '&' show as they are.
TEST_P(EveryDialog, ShowsItsTextLiterally)
{
    for (const QString& text : {QStringLiteral("<b>x</b>"), QStringLiteral("<a href=x>y</a>"),
                                QStringLiteral("Tom & Jerry")}) {
        Inspect(text, [&, this](QDialog& dialog) {
            QLabel* label = Label(dialog, GetParam().textLabel);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_EQ(Drawn(*label), DrawnAsPlainText(*label, text));
            EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(text));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), text);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EveryDialog, ::testing::ValuesIn(kDialogKinds),
                         RowName());

} // namespace
