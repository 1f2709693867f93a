// The page "Команда": a team table pasted, opened or dropped on the window, its partners
// listed, and for the chosen one her message with the user's own texts, her sex, form of
// address and loyalty tier to correct, and a click each to copy it or open it in WhatsApp or
// Telegram; the round's progress below.
#pragma once

#include "FormatSettings.h"
#include "IncomeReport.h"
#include "TeamTable.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;
class TMessageTexts;
class TTeamPartnersModel;

class TTeamPage : public QWidget
{
    Q_OBJECT

public:
    // `money` gives the money settings the messages are built with whenever they are needed.
    TTeamPage(const TMessageTexts &texts, std::function<ReportInputs()> money,
              const TFormatSettings &format, QWidget *parent = nullptr);

    // Brings the messages in step with the money settings and the texts.
    void Refresh();

    // Reads the table in the file and lists its partners; says why where it cannot.
    void OpenFile(const QString &path);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildLoadRow();
    void buildList();
    void buildCorrections();
    void buildSendRow();

    void pasteTable();
    void askForFile();
    void showTable(const TTeamTable &table);
    void refuse(const QString &what, const std::string &reason);

    int chosenRow() const;
    void choose();
    void correct();
    QString chosenMessage() const;
    void copyChosen();
    void openInWhatsApp();
    void openInTelegram();
    void showProgress();

    const TMessageTexts &texts;
    const std::function<ReportInputs()> money;
    const TFormatSettings format;
    // True while the page itself fills the corrections, which is no correction of the user's.
    bool showing = false;

    TTeamPartnersModel *partners;
    QPushButton *btnPasteTeam;
    QPushButton *btnOpenTeam;
    QLabel *lblTeamSource;
    QListView *lstTeam;
    QComboBox *cbTeamSex;
    QComboBox *cbTeamAddress;
    QComboBox *cbTeamLoyalty;
    QLabel *lblSexGuess;
    QPlainTextEdit *mTeamMessage;
    QPushButton *btnTeamCopy;
    QPushButton *btnWhatsApp;
    QPushButton *btnTelegram;
    QLabel *lblTeamProgress;
};
