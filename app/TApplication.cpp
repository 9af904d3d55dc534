#include "TApplication.h"

#include "controls/ControlAccessibility.h"
#include "controls/HandlerDispatch.h"
#include "desktop/ApplicationTitle.h"
#include "desktop/DibImage.h"
#include "desktop/PlasmaSchemeRelay.h"
#include "desktop/Title.h"
#include "desktop/WaylandExit.h"
#include "desktop/WaylandFrameWait.h"
#include "desktop/WindowAccessibility.h"
#include "ErrorReports.h"
#include "QuitSignals.h"
#include "ShowCommand.h"

#include <QIcon>
#include <QPixmap>

namespace {
const QString kMainIcon = QStringLiteral(":/app/MAINICON.ico");
// The launcher's name, so that desktops match the window to it.
const QString kDesktopEntry = QStringLiteral("io.github.trambello.Trambello");
} // namespace

TApplication::TApplication(const char* programPath)
    : argv_{const_cast<char*>(programPath), nullptr}, startFailureExit_(programPath), qt_(argc_, argv_)
{
    startFailureExit_.Release();
    // The title captions the message boxes and is the window class.
    const QString title = TitleFromExecutable(QCoreApplication::applicationFilePath());
    SetApplicationTitle(title);
    QApplication::setApplicationName(title);
    QGuiApplication::setDesktopFileName(kDesktopEntry);
    QApplication::setQuitOnLastWindowClosed(false);
    // An icon that cannot be loaded leaves the desktop's default one.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ReadDibResource(kMainIcon))));
    SetErrorReport(ReportActionError);
    InstallControlAccessibility();
    InstallWindowAccessibility();
    WaitForOwedFramesOnHiding();
    quitSignals_ = std::make_unique<QuitSignals>([this] { Terminate(); });
    plasmaSchemeRelay_ = std::make_unique<PlasmaSchemeRelay>();
}

TApplication::~TApplication()
{
    SetErrorReport({});
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form)
{
    // Only closing the main window ends the program.
    if (forms_.empty())
        QObject::connect(form.get(), &TForm::Closed, form.get(), [this] { Terminate(); });
    forms_.push_back(std::move(form));
}

TForm* TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

int TApplication::Run(int showCommand)
{
    if (TForm* mainForm = MainForm()) {
        const Qt::WindowState state = WindowStateForShowCommand(showCommand);
        if (showCommand == kShowMinNoActive)
            mainForm->setAttribute(Qt::WA_ShowWithoutActivating);
        mainForm->ShowDesigned(state == Qt::WindowNoState ? mainForm->DesignedState() : state);
        QApplication::exec();
    }
    // The latest first, so the main window outlives the others.
    while (!forms_.empty())
        forms_.pop_back();
    FinishCompositorTrafficBeforeExit();
    return 0;
}

void TApplication::Terminate()
{
    QCoreApplication::exit(0);
}
