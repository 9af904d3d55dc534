#include "QtMessageCheck.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <vector>

namespace {

// A message Qt may print, matched from its start.
QRegularExpression Starting(const char* pattern)
{
    return QRegularExpression(QStringLiteral("\\A(?:%1)").arg(QLatin1String(pattern)));
}

// What Qt may print in a healthy test run, each with why it is no fault of
// the program or of the test.
const std::vector<QRegularExpression>& AllowList()
{
    static const std::vector<QRegularExpression> patterns = {
        // The dialogs' test with no screen connected: Qt says it has no
        // screen to take the colour depth from.
        Starting("no screens available, assuming 24-bit color$"),
        // The hostile entries hold digits of scripts that no font installed
        // for the tests covers: Qt says so of each font it falls back on.
        Starting(" *OpenType support missing for \"[^\"]*\", script \\d+$"),
    };
    return patterns;
}

std::atomic<int> unexpected{0};
QtMessageHandler previousHandler = nullptr;

bool Allowed(const QString& message)
{
    for (const QRegularExpression& pattern : AllowList())
        if (pattern.match(message).hasMatch())
            return true;
    return false;
}

void Judge(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    previousHandler(type, context, message);
    if ((type != QtWarningMsg && type != QtCriticalMsg) || Allowed(message))
        return;
    ++unexpected;
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << "Qt printed what no healthy run prints: " << message.toStdString();
}

} // namespace

QtMessageCheck::QtMessageCheck()
    : previous_(qInstallMessageHandler(Judge))
{
    previousHandler = previous_;
}

QtMessageCheck::~QtMessageCheck()
{
    qInstallMessageHandler(previous_);
}

int QtMessageCheck::Judged(int status)
{
    if (unexpected == 0)
        return status;
    std::cerr << "FAILED: Qt printed " << unexpected << " message(s) that no healthy run prints (above)\n";
    return 1;
}
