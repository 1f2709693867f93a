// Start-up of the calculator window: regional number format, program identity, the window.
#include "FormatSettings.h"
#include "HeaderFooterFormwithNavigation.h"
#include "Pictures.h"
#include "QtTranslations.h"
#include "RegionalFormat.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BrimoraIncome"));
    // Lets the desktop match the window to its menu entry and icon, on Wayland too.
    QGuiApplication::setDesktopFileName(QStringLiteral("brimora-income"));
    QApplication::setWindowIcon(ProgramIcon());
    // Every other text of the program is Russian, so Qt's menus and buttons are too.
    LoadQtTranslations(&application);
    // Every report, the first included, uses the user's decimal and grouping symbols.
    SetFormatSettings(RegionalFormat());

    TIncomeCalc incomeCalc;
    incomeCalc.show();
    return QApplication::exec();
}
