// Start-up of the calculator window: regional number format, program identity, the window.
#include "FormatSettings.h"
#include "HeaderFooterFormwithNavigation.h"
#include "Pictures.h"
#include "RegionalFormat.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BrimoraIncome"));
    QApplication::setWindowIcon(ProgramIcon());
    // Every report, the first included, uses the user's decimal and grouping symbols.
    SetFormatSettings(RegionalFormat());

    TIncomeCalc incomeCalc;
    incomeCalc.show();
    return QApplication::exec();
}
