#include "TApplication.h"

#include "ApplicationTitle.h"
#include "ControlAccessibility.h"
#include "ErrorReports.h"
#include "HandlerDispatch.h"
#include "QuitSignals.h"
#include "ShowCommand.h"
#include "Title.h"

#include <QIcon>

namespace {
const QString kMainIcon = QStringLiteral(":/app/MAINICON.ico");
// The launcher's name, so that desktops match the window to it.
const QString kDesktopEntry = QStringLiteral("io.github.trambello.Trambello");
} // namespace

TApplication::TApplication(const char* programPath)
    : argv_{const_cast<char*>(programPath), nullptr}, qt_(argc_, argv_)
{
    // The title captions the message boxes and is the window class.
    const QString title = TitleFromExecutable(QCoreApplication::applicationFilePath());
    SetApplicationTitle(title);
    QApplication::setApplicationName(title);
    QGuiApplication::setDesktopFileName(kDesktopEntry);
    QApplication::setQuitOnLastWindowClosed(false);
    // An icon that cannot be loaded leaves the desktop's default one.
    QApplication::setWindowIcon(QIcon(kMainIcon));
    SetErrorReport(ReportActionError);
    InstallControlAccessibility();
    quitSignals_ = std::make_unique<QuitSignals>([this] { Terminate(); });
}

TApplication::~TApplication()
{
    SetErrorReport({});
}

void TApplication::AdoptMainForm(std::unique_ptr<TForm> form)
{
    if (mainForm_)
        return; // only the first window created is the main window
    mainForm_ = std::move(form);
    QObject::connect(mainForm_.get(), &TForm::Closed, mainForm_.get(), [this] { Terminate(); });
}

int TApplication::Run(int showCommand)
{
    if (mainForm_) {
        const Qt::WindowState state = WindowStateForShowCommand(showCommand);
        if (showCommand == kShowMinNoActive)
            mainForm_->setAttribute(Qt::WA_ShowWithoutActivating);
        mainForm_->ShowDesigned(state == Qt::WindowNoState ? mainForm_->DesignedState() : state);
        QApplication::exec();
    }
    mainForm_.reset();
    return 0;
}

void TApplication::Terminate()
{
    QCoreApplication::exit(0);
}
