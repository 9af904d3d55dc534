// trambello's own start-up (RunProgram) with another main window, whose
// definition names a control class no reader knows. The end-to-end tests run
// it to see the start-up failure report a player would get, and the exit code
// after it.

#include "RunProgram.h"
#include "forms/FormReader.h"
#include "forms/TForm.h"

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
    return RunProgram(argv[0], brokenForm);
}
