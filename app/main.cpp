#include "ErrorReports.h"
#include "Principale.h"
#include "ShowCommand.h"
#include "TApplication.h"

#include <exception>

int main(int, char* argv[])
{
    TApplication application(argv[0]);
    try {
        application.CreateForm(Form1);
    } catch (const std::exception& error) {
        ReportStartupFailure(error);
        return 1;
    }
    return application.Run(kShowNormal);
}
