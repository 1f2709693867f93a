// Start-up of the calculator window: regional number format, program identity, the window.
#include "HeaderFooterFormwithNavigation.h"
#include "Pictures.h"
#include "RegionalFormat.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BrimoraIncome"));
    // Lets the desktop match the window to its menu entry and icon, on Wayland too.
    QGuiApplication::setDesktopFileName(QStringLiteral("brimora-income"));
    QApplication::setWindowIcon(ProgramIcon());
    // Every report, the first included, uses the user's decimal and grouping symbols.
    TIncomeCalc incomeCalc(RegionalFormat());
    incomeCalc.show();
    return QApplication::exec();
}
