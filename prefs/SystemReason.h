// The system's reason for a failed file operation, told in Russian.
#pragma once

#include <QString>

// The reason for the error number errno gave, in the user's language; an unknown one is named by
// its number.
QString SystemReason(int error);
