// One question box for the whole window, so every question is asked and answered alike.
#include "QuestionBox.h"

#include <QMessageBox>
#include <QPushButton>

bool AskYesNo(QWidget *parent, const QString &question, const QString &details, const QString &yes,
              const QString &no)
{
    QMessageBox box(QMessageBox::Question, parent->window()->windowTitle(), question,
                    QMessageBox::NoButton, parent);
    box.setInformativeText(details);
    const QPushButton *const yesButton = box.addButton(yes, QMessageBox::YesRole);
    QPushButton *const noButton = box.addButton(no, QMessageBox::NoRole);
    box.setDefaultButton(noButton);
    box.setEscapeButton(noButton);
    box.exec();
    return box.clickedButton() == yesButton;
}
