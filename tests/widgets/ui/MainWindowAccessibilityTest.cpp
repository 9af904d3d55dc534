/*
 * Checks that the legend's symbols keep their captions on screen while assistive technology is
 * given a word for them. The word beside a symbol is that same word in brackets, such as ">" read
 * as "maggiore" next to "(maggiore)".
 */
#include "MainWindowFixture.h"

#include "controls/TLabel.h"

#include <QAccessible>

namespace {

QAccessibleInterface* Accessible(QObject* object)
{
    // Qt owns and caches the interface, so callers must not delete it.
    return QAccessible::queryAccessibleInterface(object);
}

TEST_F(MainWindow, LegendSymbolsAreReadAsWordsBesideTheirWords)
{
    const struct {
        TLabel* symbol;
        const char* spoken;
        TLabel* word;
    } legend[] = {
        {Form().Label1, "maggiore", Form().Label4},
        {Form().Label2, "minore", Form().Label5},
        {Form().Label3, "uguale", Form().Label6},
    };
    for (const auto& row : legend) {
        SCOPED_TRACE(row.spoken);
        EXPECT_EQ(Accessible(row.symbol)->role(), QAccessible::StaticText);
        EXPECT_EQ(Accessible(row.symbol)->text(QAccessible::Name), QString::fromUtf8(row.spoken));
        // The screen and the words beside the symbol stay as designed.
        EXPECT_EQ(row.word->Caption(), "(" + QString::fromUtf8(row.spoken) + ")");
        EXPECT_EQ(Accessible(row.word)->text(QAccessible::Name), row.word->Caption());
    }
    // A spoken name must not leak into the caption that is drawn.
    EXPECT_EQ(Form().Label1->Caption(), QStringLiteral(">"));
    EXPECT_EQ(Form().Label2->Caption(), QStringLiteral("<"));
    EXPECT_EQ(Form().Label3->Caption(), QStringLiteral("="));
}

} // namespace
