// Shared by the window tests that meet message boxes: a stand-in for the user who reads them.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <set>

// Stands in for a user who reads each message box for a while and then presses a button; notes
// what every box said and how many were open at once.
class MessageBoxReader : public QObject
{
public:
    struct Box {
        QMessageBox::Icon icon;
        QString text;
        QString informativeText;
        QStringList buttons; // sorted
    };

    // Each box gets the next answer, the text of the button to press, or "" to leave it open;
    // after them, "OK".
    explicit MessageBoxReader(QStringList answers = {}, int readingMs = 500)
        : answers(std::move(answers)), readingMs(readingMs)
    {
        connect(&poll, &QTimer::timeout, this, &MessageBoxReader::look);
        poll.start(10);
    }

    QList<Box> boxes;
    int mostOpenAtOnce = 0;

    int Open() const
    {
        int open = 0;
        for (const QWidget *const widget : QApplication::topLevelWidgets())
            open += qobject_cast<const QMessageBox *>(widget) && widget->isVisible();
        return open;
    }

private:
    static QString withoutMnemonic(QString text) { return text.remove(u'&'); }

    void look()
    {
        mostOpenAtOnce = std::max(mostOpenAtOnce, Open());
        for (QWidget *const widget : QApplication::topLevelWidgets()) {
            auto *const box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            if (!seen.count(box))
                meet(box);
            else if (box->property("readingSince").toLongLong() + readingMs < clock())
                answer(box);
        }
    }

    void meet(QMessageBox *box)
    {
        seen.insert(box);
        QStringList buttons;
        for (const QAbstractButton *const button : box->buttons())
            buttons << withoutMnemonic(button->text());
        buttons.sort();
        boxes << Box{box->icon(), box->text(), box->informativeText(), buttons};
        const int index = int(boxes.size()) - 1;
        box->setProperty("answer", index < answers.size() ? answers[index] : QStringLiteral("OK"));
        box->setProperty("readingSince", clock());
    }

    void answer(QMessageBox *box)
    {
        const QString wanted = box->property("answer").toString();
        if (wanted.isEmpty())
            return;
        box->setProperty("answer", QString());
        for (QAbstractButton *const button : box->buttons()) {
            if (withoutMnemonic(button->text()) == wanted) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        qWarning("the box has no button %s", qPrintable(wanted));
    }

    static qint64 clock() { return QDateTime::currentMSecsSinceEpoch(); }

    const QStringList answers;
    const int readingMs;
    QTimer poll;
    std::set<QObject *> seen;
};
