// Opens a web address in the user's default browser.
#pragma once

#include <QString>

class tUrlOpen
{
public:
    // Hands the address to the desktop and returns at once, without waiting for the
    // browser; a failure is not reported.
    static void Open(const QString &URL);
};
