// The page "Команда": a team table pasted, opened or dropped on the window, the column taken for
// each field shown and open to change, the team's form of address, its partners listed, and for
// the chosen one her message with the user's own texts, her sex, form of address, loyalty tier,
// greeting name, phone and Telegram name to correct, and a click each to copy it or open it in
// WhatsApp or Telegram; the round's progress below.
#pragma once

#include "FormatSettings.h"
#include "IncomeReport.h"
#include "Page.h"
#include "TeamColumns.h"
#include "TeamTable.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class TMessageTexts;
class TTeamCorrectionsStore;
class TTeamPartnersModel;
struct TTeamPartner;
enum class TCorrectionField;

class TTeamPage : public TPage
{
    Q_OBJECT

public:
    // The context's inputs give the money settings the messages are built with whenever they
    // are needed.
    explicit TTeamPage(const TPageContext &context, QWidget *parent = nullptr);
    ~TTeamPage() override;

    // Brings the messages in step with the money settings and the texts.
    void Refresh() override;

    // Reads the table in the file and lists its partners; says why where it cannot.
    void OpenFile(const QString &path) override;

private:
    void buildLoadRow();
    void buildColumns();
    QLayout *buildDefaultAddress();
    void buildList();
    void buildCorrections();
    QLayout *buildPartnerTexts();
    void buildSendRow();

    void pasteTable();
    void askForFile();
    void showTable(const TTeamTable &table);
    void refuse(const QString &what, const QString &reason);
    void listColumns();
    void takeColumn(TTeamField field);
    void takeDefaultAddress();
    ReportInputs teamInputs() const;
    void readPartners();

    int chosenRow() const;
    void choose();
    void showPartnerTexts(int row);
    void showMessage();
    void correct();
    void correctText(TCorrectionField field, const QString &text);
    TTeamPartner fromTableWithout(int row, std::optional<TCorrectionField> field) const;
    void showCorrected(int row);
    void saveCorrections();
    QString chosenMessage() const;
    void copyChosen();
    void openInWhatsApp();
    void openInTelegram();
    void showProgress();
    void saveAllMessages();

    const TMessageTexts &texts;
    const std::function<ReportInputs()> money;
    const TFormatSettings format;
    // True while the page itself fills the corrections, which is no correction of the user's.
    bool showing = false;
    // The table as read, its source as the user is told it, and the columns taken from it.
    TTableRows rows;
    QString source;
    TTeamColumns columns;
    // The partners as the table gives them, before the corrections kept for them.
    std::vector<TTeamPartner> fromTable;
    const std::unique_ptr<TTeamCorrectionsStore> corrections;

    TTeamPartnersModel *partners;
    QPushButton *btnPasteTeam;
    QPushButton *btnOpenTeam;
    QPushButton *btnTeamColumns;
    QLabel *lblTeamSource;
    QWidget *columnsBox; // shown while btnTeamColumns is down
    std::array<QComboBox *, TeamFieldCount> cbColumns;
    QComboBox *cbTeamDefaultAddress;
    QListView *lstTeam;
    QComboBox *cbTeamSex;
    QComboBox *cbTeamAddress;
    QComboBox *cbTeamLoyalty;
    QLineEdit *edtTeamGreeting;
    QLineEdit *edtTeamPhone;
    QLineEdit *edtTeamTelegram;
    QLabel *lblSexGuess;
    QLabel *lblCorrectionsFailure; // shown while the corrections cannot be saved
    QPlainTextEdit *mTeamMessage;
    QPushButton *btnTeamCopy;
    QPushButton *btnWhatsApp;
    QPushButton *btnTelegram;
    QLabel *lblTeamProgress;
    QPushButton *btnSaveAll;
};
