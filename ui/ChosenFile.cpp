// A chosen file read for the pages, each failure named by the engine's problem kinds.
#include "ChosenFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Why the file cannot be opened for reading, where it plainly cannot. Asked before opening:
// opening a pipe with no writer would wait for ever.
std::optional<TFileProblem> problemOpening(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return TFileProblem::Missing;
    if (file.isDir())
        return TFileProblem::Folder;
    if (!file.isFile())
        return TFileProblem::NotAFile;
    if (!file.isReadable())
        return TFileProblem::NoAccess;
    return std::nullopt;
}

} // namespace

TChosenFile ReadChosenFile(const QString &path, qint64 maxBytes)
{
    if (const std::optional<TFileProblem> problem = problemOpening(path))
        return {{}, problem};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, TFileProblem::Unreadable};
    QByteArray bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        return {{}, TFileProblem::Unreadable};
    return {std::move(bytes), std::nullopt};
}

QString FileProblemSentence(TFileProblem problem, TFileKind kind, const QString &fileName)
{
    QString line = QString::fromStdString(FileProblemText(problem, kind, fileName.toStdString()));
    if (!line.isEmpty())
        line[0] = line[0].toUpper();
    return line + u'.';
}
