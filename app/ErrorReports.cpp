/*
 * Puts each exception into words through ErrorText and passes caption and text to ShowErrorBox;
 * nothing is rethrown here.
 */
#include "ErrorReports.h"

#include "desktop/ApplicationTitle.h"
#include "dialogs/MessageDialog.h"
#include "ErrorText.h"

void ReportActionError(const std::exception& error)
{
    ShowErrorBox(ApplicationTitle(), ErrorReportText(ErrorMessage(error)));
}

void ReportStartupFailure(const std::exception& error)
{
    ShowErrorBox(QStringLiteral("Application Error"), StartupFailureText(error));
}
