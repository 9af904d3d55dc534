/*
 * Checks the title made from an executable's path: the file name up to its first period, with the
 * first letter kept as it is and the rest in lower case.
 */
#include "QtPrinters.h"

#include "desktop/Title.h"

#include <gtest/gtest.h>

namespace {

TEST(Title, ComesFromTheExecutableName)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/bin/trambello", "trambello"},
        {"GUESS.EXE", "Guess"},
        {"/opt/games/Guess.Game.EXE", "Guess"},
        {"MiXeD", "Mixed"},
        {"/a.b/tRAMBELLO", "trambello"},
        {"/x/ÈLA.bin", "Èla"},
        {"/x/.hidden", ""},
        {"/x/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleFromExecutable(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
    // Long names are cut to 255 characters: one kept capital and 254 lowered letters.
    EXPECT_EQ(TitleFromExecutable(QString(300, QLatin1Char('A'))), QLatin1Char('A') + QString(254, QLatin1Char('a')));
}

} // namespace
