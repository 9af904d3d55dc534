/*
 * Opens the real dialogs and inspects them through Qt's accessibility interfaces, the view a
 * screen reader gets. A DialogSequence holding the checks is set up before the call that opens the
 * dialog; its callback receives the dialog, compares roles, names and relations, then rejects it.
 * The entry dialog has a test of its own, while the message and error boxes share one test driven
 * by a table.
 */
#include "dialogs/InputQuery.h"
#include "dialogs/MessageDialog.h"
#include "DialogSequence.h"
#include "ExpectedTexts.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// What assistive technology reads of the dialogs: roles, names, relations.

namespace {

QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The objects `object` stands in `relation` to.
std::vector<QObject*> Related(QObject* object, QAccessible::Relation relation)
{
    std::vector<QObject*> related;
    // Each pair holds the other side's interface and the relation kind; the filter has already
    // been applied, so only the object is kept.
    for (const auto& [other, kind] : Accessible(object)->relations(relation))
        related.push_back(other->object());
    return related;
}

TEST(EntryDialogAccessibility, PromptIsTheLabelOfTheBoxAndItsNameOnce)
{
    // The ampersand would mark a shortcut key in a label; here it must survive in the names that
    // are read out.
    const QString prompt = QStringLiteral("Tom & Jerry :");
    DialogSequence answers([&](QDialog& dialog) {
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("prompt"));
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("value"));
        ASSERT_TRUE(label && edit);
        // Comparing whole lists also catches a relation reported twice. The kind describes the
        // returned object: the box finds its label, and the label finds what it labels.
        EXPECT_EQ(Related(edit, QAccessible::Label), std::vector<QObject*>{label});
        EXPECT_EQ(Related(label, QAccessible::Labelled), std::vector<QObject*>{edit});
        EXPECT_EQ(Accessible(edit)->text(QAccessible::Name), prompt);
        EXPECT_EQ(Accessible(label)->text(QAccessible::Name), prompt);
        // The box is the only thing the prompt labels: no other widget claims it.
        for (QWidget* other : dialog.findChildren<QWidget*>()) {
            if (other == edit)
                continue;
            EXPECT_TRUE(Related(other, QAccessible::Label).empty()) << other->objectName().toStdString();
        }
        // Closes the dialog so that the InputQuery call below can return.
        dialog.reject();
    });
    QString value = QStringLiteral("0");
    InputQuery(ExpectedTexts::kEntryCaption, prompt, value);
}

struct BoxCase {
    const char* name;
    // Stored as a function because the box must open only once the test's checks are in place.
    std::function<void()> open;
    QAccessible::Role role;
    QString shown;
    QString spoken;
    QString iconName; // empty: no icon
};

class BoxAccessibility : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxAccessibility, ReadsItsRoleTextAndIcon)
{
    const BoxCase& c = GetParam();
    DialogSequence answers([&](QDialog& dialog) {
        EXPECT_EQ(Accessible(&dialog)->role(), c.role);
        EXPECT_EQ(Accessible(&dialog)->text(QAccessible::Name), dialog.windowTitle());
        auto* text = dialog.findChild<QLabel*>(QStringLiteral("text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), c.shown); // the screen keeps its symbol
        EXPECT_EQ(Accessible(text)->role(), QAccessible::StaticText);
        EXPECT_EQ(Accessible(text)->text(QAccessible::Name), c.spoken);
        auto* icon = dialog.findChild<QLabel*>(QStringLiteral("icon"));
        // An unexpected icon fails just as a missing one does; the checks on it run only if it
        // exists.
        EXPECT_EQ(icon != nullptr, !c.iconName.isEmpty());
        if (icon) {
            EXPECT_EQ(Accessible(icon)->role(), QAccessible::Graphic);
            EXPECT_EQ(Accessible(icon)->text(QAccessible::Name), c.iconName);
        }
        dialog.reject();
    });
    c.open();
}

const QString kLess = ExpectedTexts::Q(ExpectedTexts::SecretLess("50"));
const QString kLessInWords = ExpectedTexts::Q(ExpectedTexts::SecretLessInWords("50"));
// Contains a "<" that came from the user's input: the error box is expected to speak this text
// unchanged, unlike the message that is given separate words.
const QString kNotAnInteger = ExpectedTexts::Q(ExpectedTexts::NotAnInteger("a<b"));

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxAccessibility,
    ::testing::Values(
        BoxCase{"MessageSpokenInWords", [] { ShowMessage(kLess, kLessInWords); }, QAccessible::Dialog, kLess,
                kLessInWords, {}},
        BoxCase{"MessageWithoutWordsReadsItsText", [] { ShowMessage(kLess); }, QAccessible::Dialog, kLess, kLess,
                {}},
        BoxCase{"ErrorIsAnAlertWithANamedStopSign",
                [] { ShowErrorBox(QStringLiteral("trambello"), kNotAnInteger); }, QAccessible::AlertMessage,
                kNotAnInteger, kNotAnInteger, QStringLiteral("Error")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
