// The team every front end is tested with (tests/cross/team-round.*) on a window's team page: its
// table as a file to open, and the check of each partner's copied message against the messages
// the command line gives for it.
#pragma once

#include "TeamRoundFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

// The table as a Russian Excel saves it, in a file of the folder.
inline QString SharedTeamFile(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("команда.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(teamRoundTable.data(), qint64(teamRoundTable.size())) !=
            qint64(teamRoundTable.size()))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Copies each partner's message in turn from the list's first `count` rows; the name of the first
// whose message is not the one the messages of the fixture hold under her name, or nothing.
inline QString FirstPartnerCopiedOtherwise(QAbstractItemView &list, QAbstractButton &copy,
                                           int count)
{
    const QString expected = QString::fromUtf8(teamRoundMessages);
    for (int row = 0; row < count; ++row) {
        list.setCurrentIndex(list.model()->index(row, 0));
        const QString name =
            list.model()->index(row, 0).data().toString().section(QStringLiteral(" — "), 0, 0);
        copy.click();
        // The messages' file keeps no blank lines at a message's end.
        QString copied = QGuiApplication::clipboard()->text();
        while (copied.endsWith(QStringLiteral("\r\n")))
            copied.chop(2);
        if (!expected.contains(name + QStringLiteral("\r\n") + copied))
            return name;
    }
    return {};
}
