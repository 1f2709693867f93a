// Reading a file the user chose or dropped, and why one cannot be read, alike on every page.
#pragma once

#include "FileProblem.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The file's first bytes, or why it cannot be read.
struct TChosenFile {
    QByteArray Bytes;
    std::optional<TFileProblem> Problem;
};

// At most maxBytes of the file; a folder, a device or a pipe is not opened at all.
TChosenFile ReadChosenFile(const QString &path, qint64 maxBytes);

// The engine's wording as a sentence for a message box, e.g.
// "Файл таблицы «команда.csv» не найден."
QString FileProblemSentence(TFileProblem problem, TFileKind kind, const QString &fileName);
