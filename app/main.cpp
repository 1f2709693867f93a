// Start-up of the calculator window: regional number format, program identity, the window.
#include "HeaderFooterFormwithNavigation.h"
#include "NoDisplay.h"
#include "QtTranslations.h"
#include "RegionalFormat.h"

#include <QApplication>

#include <memory>

namespace {

// Qt aborts, with a core dump, when it finds no display; a user gets a message and exit code 1.
std::unique_ptr<QApplication> startApplication(int &argc, char *argv[])
{
    if (const std::optional<QString> problem = MissingDisplay(argc, argv)) {
        ReportStartupFailure(*problem);
        return nullptr;
    }
    const TStartupFailureReport failureReport;
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> application = startApplication(argc, argv);
    if (!application)
        return 1;
    QApplication::setApplicationName(QStringLiteral(BRIMORA_APPLICATION_PATH));
    // Lets the desktop match the window to its menu entry and icon, on Wayland too.
    QGuiApplication::setDesktopFileName(QStringLiteral("brimora-income"));
    // Every other text of the program is Russian, so Qt's menus and buttons are too.
    LoadQtTranslations(application.get());
    // Every report, the first included, uses the user's decimal and grouping symbols.
    TIncomeCalc incomeCalc(RegionalFormat());
    // Message boxes show the window's icon; sharing it decodes the pictures once.
    QApplication::setWindowIcon(incomeCalc.windowIcon());
    incomeCalc.show();
    return QApplication::exec();
}
