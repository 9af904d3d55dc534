// A program started exactly as trambello is, whose window definition names a
// control class no reader knows. The end-to-end tests run it to see the
// start-up failure report a player would get, and the exit code after it.

#include "ErrorReports.h"
#include "forms/FormReader.h"
#include "forms/TForm.h"
#include "ShowCommand.h"
#include "TApplication.h"

#include <exception>

namespace {

class BrokenForm : public TForm {
public:
    explicit BrokenForm(BrokenForm*& reference)
    {
        reference = this;
        ReadForm(*this, QStringLiteral("TBrokenForm"), QStringLiteral("e2e/BROKEN_FORM"), {});
    }
};

BrokenForm* brokenForm = nullptr;

} // namespace

int main(int, char* argv[])
{
    TApplication application(argv[0]);
    try {
        application.CreateForm(brokenForm);
    } catch (const std::exception& error) {
        ReportStartupFailure(error);
        return 1;
    }
    return application.Run(kShowNormal);
}
