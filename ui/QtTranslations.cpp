// Qt's own texts (context menus, standard buttons) in Russian, like the rest of the program.
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

bool LoadQtTranslations(QCoreApplication *application)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // The application keeps using it for as long as it runs.
    translator->setParent(application);
    return QCoreApplication::installTranslator(translator.release());
}
