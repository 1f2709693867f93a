// The system's reason for a failed file operation, told in Russian.
#pragma once

#include <QString>

// The reason for the error number errno gave, in the user's language; an unknown one is named by
// its number.
QString SystemReason(int error);

// What the user can do about that error so a later save succeeds, in Russian, as a sentence.
QString SystemAdvice(int error);
