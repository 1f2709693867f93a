// Shared by the window tests that go through a file dialog: the user's answer to it.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

// Answers the file dialog the page opens with `path`, as a user who types it into the name field
// and presses Enter, again while the dialog stays open (on a loaded machine it may not take the
// first Enter yet); notes whether a dialog came. The field is typed into, not selectFile() called:
// selectFile leaves a focused name field empty, so the dialog would never take the answer.
class FileDialogAnswer : public QObject
{
public:
    explicit FileDialogAnswer(QString path) : path(std::move(path))
    {
        connect(&poll, &QTimer::timeout, this, &FileDialogAnswer::look);
        poll.start(10);
    }

    bool answered = false;
    QString folder; // where the dialog opened

private:
    void look()
    {
        for (QWidget *const widget : QApplication::topLevelWidgets()) {
            auto *const dialog = qobject_cast<QFileDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            if (!answered)
                folder = dialog->directory().absolutePath();
            answered = true;
            auto *const name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            static_cast<QDialog *>(dialog)->accept(); // as Enter does
        }
    }

    const QString path;
    QTimer poll;
};
