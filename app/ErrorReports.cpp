#include "ErrorReports.h"

#include "ApplicationTitle.h"
#include "ErrorText.h"
#include "MessageDialog.h"

void ReportActionError(const std::exception& error)
{
    ShowErrorBox(ApplicationTitle(), ErrorReportText(ErrorMessage(error)));
}

void ReportStartupFailure(const std::exception& error)
{
    ShowErrorBox(QStringLiteral("Application Error"), StartupFailureText(error));
}
