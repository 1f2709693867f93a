// Opens a web address in the user's default browser.
#include "u_urlOpen.h"

#include <QDesktopServices>
#include <QUrl>

void tUrlOpen::Open(const QString &URL)
{
    // The desktop's own opener starts the browser; the address is never part of a shell command.
    QDesktopServices::openUrl(QUrl(URL, QUrl::StrictMode));
}
