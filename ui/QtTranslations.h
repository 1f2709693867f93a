// Qt's own texts (context menus, standard buttons) in Russian, like the rest of the program.
#pragma once

class QCoreApplication;

// Installs Qt's Russian translations into the application, whatever the system language is.
// False when they are not installed on this system; Qt's texts then stay English.
bool LoadQtTranslations(QCoreApplication *application);
