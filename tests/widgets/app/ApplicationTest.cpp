/*
 * Checks the program's pieces that turn outside input into text or state: error messages, startup
 * failures, show commands and quit signals. The first three are plain calls compared with tables
 * of expected results. The signal test needs a running event loop, because the callback is
 * expected only after control has returned to it.
 */
#include "controls/ReadErrors.h"
#include "ErrorText.h"
#include "QtPrinters.h"
#include "QuitSignals.h"
#include "ShowCommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

namespace {

TEST(ErrorReportText, AddsAPeriodAfterCharactersAboveIt)
{
    // The last character decides, by its code: a slash comes right after the period and gets one,
    // while a hyphen, a closing bracket and a space come before it and do not. Empty text stays
    // empty.
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
        {"ends in 42", "ends in 42."},
        {"ends in a slash/", "ends in a slash/."},
        {"ends in è", "ends in è."},
        {"already.", "already."},
        {"trailing space ", "trailing space "},
        {"(bracketed)", "(bracketed)"},
        {"a dash-", "a dash-"},
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorReportText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

// Throws from a function of this executable, so that the reported address can be checked against
// this module.
[[noreturn]] void RaiseClassNotFound(const char* message)
{
    throw EClassNotFound(message);
}

TEST(StartupFailureText, NamesClassModuleAddressAndMessage)
{
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The message follows a line break and may be empty or span lines, so the dot must match line
    // breaks too.
    const QRegularExpression form(QStringLiteral("^Exception (\\w+) in module (.+) at ([0-9A-F]{8,})\\.\\n(.*)$"),
                                  QRegularExpression::DotMatchesEverythingOption);
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {{"Class TFoo not found", "Class TFoo not found."},
                 {"Ends with a period.", "Ends with a period."},
                 {"", ""}};
    for (const auto& c : cases) {
        try {
            RaiseClassNotFound(c.message);
        } catch (const std::exception& error) {
            const auto match = form.match(StartupFailureText(error));
            ASSERT_TRUE(match.hasMatch()) << StartupFailureText(error).toStdString();
            EXPECT_EQ(match.captured(1), QStringLiteral("EClassNotFound"));
            EXPECT_EQ(match.captured(2), module);
            const qulonglong offset = match.captured(3).toULongLong(nullptr, 16);
            EXPECT_GT(offset, 0u);
            // The address is expected as an offset into the module, not a raw memory address, so
            // it must be below the executable's file size.
            EXPECT_LT(offset, static_cast<qulonglong>(QFileInfo(QCoreApplication::applicationFilePath()).size()));
            EXPECT_EQ(match.captured(4), QString::fromUtf8(c.shown));
        }
    }
    // This exception is built but not thrown: there is no place to report, so the address is
    // zeros. Its type is named plainly "Exception", and the message still gains its period.
    const QString foreign = StartupFailureText(std::runtime_error("out of memory"));
    EXPECT_EQ(foreign, QStringLiteral("Exception Exception in module ") + module +
                           QStringLiteral(" at 00000000.\nout of memory."));
}

TEST(ShowCommand, OnlyMaximisedAndMinimisedDifferFromNormal)
{
    // Commands outside the range, such as -1 and 12, must fall back to the normal state as well.
    const struct {
        int command;
        Qt::WindowState state;
    } cases[] = {
        {0, Qt::WindowNoState},  {1, Qt::WindowNoState},   {2, Qt::WindowNoState},
        {3, Qt::WindowMaximized}, {4, Qt::WindowNoState},  {5, Qt::WindowNoState},
        {6, Qt::WindowNoState},  {7, Qt::WindowMinimized}, {8, Qt::WindowNoState},
        {9, Qt::WindowNoState},  {10, Qt::WindowNoState},  {11, Qt::WindowNoState},
        {-1, Qt::WindowNoState}, {12, Qt::WindowNoState},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowStateForShowCommand(c.command), c.state) << c.command;
}

TEST(QuitSignals, EachEndsTheLoopFromOutsideTheSignalHandler)
{
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        int quits = 0;
        QuitSignals watcher([&] { ++quits; });
        // raise returns only after the handler has run, so a callback made inside the handler
        // would already show in the count.
        std::raise(signal);
        EXPECT_EQ(quits, 0) << signal; // nothing runs inside the handler
        EXPECT_TRUE(QTest::qWaitFor([&] { return quits == 1; }, 1000)) << signal;
        // Two signals in quick succession may be merged into one callback, so the test asks for at
        // least one more, not exactly two.
        std::raise(signal);
        std::raise(signal);
        EXPECT_TRUE(QTest::qWaitFor([&] { return quits >= 2; }, 1000)) << signal;
    }
}

} // namespace
