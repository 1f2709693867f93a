// The team page: reading the table the user brings, the list of partners and sending each her
// message.
#include "TeamPage.h"

#include "ChosenFile.h"
#include "Looks.h"
#include "MessageTexts.h"
#include "MessengerLinks.h"
#include "PhoneNumbers.h"
#include "SharedTexts.h"
#include "TeamColumns.h"
#include "TeamCorrections.h"
#include "TeamCorrectionsStore.h"
#include "TeamExport.h"
#include "TeamPartnersModel.h"
#include "TeamRound.h"
#include "WindowPages.h"
#include "u_urlOpen.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

const QColor captionBlack(0, 0, 0);

// Where the table says nothing and the user chose nothing: brimora-report's form of address.
const bool defaultTeamInformal = ReportInputs{}.Informal;

constexpr std::array<const char *, TeamFieldCount> columnChoiceNames{
    "cbColumnName",    "cbColumnVolume", "cbColumnSex",     "cbColumnAddress",
    "cbColumnLoyalty", "cbColumnPhone",  "cbColumnTelegram"};

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *const button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    UseBlackText(button);
    return button;
}

QLabel *makeCaption(QWidget *parent, const char *name, const QString &text = {})
{
    auto *const label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    UsePanelText(label, captionBlack);
    return label;
}

QComboBox *makeChoice(QWidget *parent, const char *name, const QString &accessibleName,
                      const QStringList &items)
{
    auto *const choice = new QComboBox(parent);
    choice->setObjectName(QLatin1String(name));
    choice->setAccessibleName(accessibleName);
    choice->addItems(items);
    return choice;
}

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The caption with its control: it names the control for a screen reader, and its mnemonic
// or a click on it goes there.
QLabel *captionFor(QWidget *parent, const QString &text, QWidget *control)
{
    auto *const caption = new QLabel(text, parent);
    UsePanelText(caption, captionBlack);
    caption->setBuddy(control);
    control->setAccessibleName(text.chopped(1));
    return caption;
}

QLineEdit *makeLine(QWidget *parent, const char *name)
{
    auto *const line = new QLineEdit(parent);
    line->setObjectName(QLatin1String(name));
    line->setClearButtonEnabled(true);
    return line;
}

QString shownPhone(const std::string &digits)
{
    return digits.empty() ? QString() : u'+' + fromUtf8(digits);
}

QString shownTelegram(const std::string &handle)
{
    return handle.empty() ? QString() : u'@' + fromUtf8(handle);
}

// Text that is empty, or says what the table (with the other corrections) says, is no correction.
bool asTheTableHasIt(TCorrectionField field, const std::string &text, const TTeamPartner &plain)
{
    const std::string collapsed = CollapsedBlanks(text);
    if (collapsed.empty())
        return true;
    switch (field) {
    case TCorrectionField::Phone: return InternationalPhone(text) == plain.Phone;
    case TCorrectionField::Telegram: return TelegramHandle(text) == plain.Telegram;
    default: return collapsed == plain.Inputs.PartnerName;
    }
}

} // namespace

TPage *NewTeamPage(const TPageContext &context, QWidget *parent)
{
    return new TTeamPage(context, parent);
}

TTeamPage::TTeamPage(const TPageContext &context, QWidget *parent)
    : TPage(parent), texts(context.Texts), money(context.Inputs), format(context.Format),
      corrections(std::make_unique<TTeamCorrectionsStore>()),
      partners(new TTeamPartnersModel(format, this))
{
    // The team's own form of address is read before anything is shown with it.
    corrections->Load({});

    auto *const panel = new TPanel(this, AllEdges);
    auto *const pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(panel);
    auto *const layout = new QVBoxLayout(panel);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(4);

    buildLoadRow();
    buildColumns();
    QLayout *const defaultAddressRow = buildDefaultAddress();
    buildList();
    buildCorrections();
    QLayout *const partnerTexts = buildPartnerTexts();
    buildSendRow();
    auto *const loadRow = new QHBoxLayout;
    loadRow->addWidget(btnPasteTeam);
    loadRow->addWidget(btnOpenTeam);
    loadRow->addWidget(btnTeamColumns);
    layout->addLayout(loadRow);
    layout->addWidget(lblTeamSource);
    layout->addWidget(columnsBox);
    layout->addLayout(defaultAddressRow);
    layout->addWidget(lstTeam, 2);
    // The chosen partner's part gives its place to the columns while they are shown, so both
    // fit the narrowest window.
    auto *const partnerBox = new QWidget(this);
    partnerBox->setObjectName(QStringLiteral("partnerBox"));
    auto *const partnerLayout = new QVBoxLayout(partnerBox);
    partnerLayout->setContentsMargins(0, 0, 0, 0);
    partnerLayout->setSpacing(layout->spacing());
    auto *const corrections = new QGridLayout;
    corrections->addWidget(cbTeamSex, 0, 0);
    corrections->addWidget(cbTeamAddress, 0, 1);
    corrections->addWidget(cbTeamLoyalty, 1, 0, 1, 2);
    partnerLayout->addLayout(corrections);
    partnerLayout->addLayout(partnerTexts);
    partnerLayout->addWidget(lblSexGuess);
    partnerLayout->addWidget(mTeamMessage, 1);
    auto *const sendRow = new QHBoxLayout;
    sendRow->addWidget(btnTeamCopy);
    sendRow->addWidget(btnWhatsApp);
    sendRow->addWidget(btnTelegram);
    partnerLayout->addLayout(sendRow);
    layout->addWidget(partnerBox, 3);
    layout->addWidget(lblCorrectionsFailure);
    connect(btnTeamColumns, &QPushButton::toggled, partnerBox, &QWidget::setHidden);
    auto *const roundRow = new QHBoxLayout;
    roundRow->addWidget(lblTeamProgress, 1);
    roundRow->addWidget(btnSaveAll);
    layout->addLayout(roundRow);

    setFocusProxy(btnPasteTeam);
    connect(&texts, &TMessageTexts::Changed, this, &TTeamPage::Refresh);
    choose();
    showProgress();
}

TTeamPage::~TTeamPage() = default;

void TTeamPage::buildLoadRow()
{
    btnPasteTeam = makeButton(this, "btnPasteTeam", sPasteTeam);
    btnOpenTeam = makeButton(this, "btnOpenTeam", sOpenTeam);
    lblTeamSource = makeCaption(this, "lblTeamSource", sTeamIntro);
    connect(btnPasteTeam, &QPushButton::clicked, this, &TTeamPage::pasteTable);
    connect(btnOpenTeam, &QPushButton::clicked, this, &TTeamPage::askForFile);
}

// "Столбцы…" shows a choice per field of the column it is read from, "нет" for none.
void TTeamPage::buildColumns()
{
    btnTeamColumns = makeButton(this, "btnTeamColumns", sTeamColumns);
    btnTeamColumns->setCheckable(true);
    btnTeamColumns->setToolTip(sTeamColumnsHint);
    btnTeamColumns->setAccessibleDescription(sTeamColumnsHint);
    btnTeamColumns->setEnabled(false); // until a table is read
    columnsBox = new QWidget(this);
    columnsBox->setObjectName(QStringLiteral("columnsBox"));
    columnsBox->setAccessibleName(sTeamColumnsHint);
    auto *const form = new QFormLayout(columnsBox);
    form->setContentsMargins(0, 0, 0, 0);
    form->setVerticalSpacing(2);
    for (int i = 0; i < TeamFieldCount; ++i) {
        const QString caption = TeamFieldCaptions[i];
        auto *const choice = new QComboBox(columnsBox);
        choice->setObjectName(QLatin1String(columnChoiceNames[std::size_t(i)]));
        // A long header is elided rather than widening the page.
        choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        choice->setMinimumContentsLength(8);
        form->addRow(captionFor(columnsBox, caption, choice), choice);
        cbColumns[std::size_t(i)] = choice;
        connect(choice, &QComboBox::currentIndexChanged, this,
                [this, i] { takeColumn(TTeamField(i)); });
    }
    columnsBox->hide();
    connect(btnTeamColumns, &QPushButton::toggled, columnsBox, &QWidget::setVisible);
}

QLayout *TTeamPage::buildDefaultAddress()
{
    cbTeamDefaultAddress = makeChoice(this, "cbTeamDefaultAddress", {}, {sThou, sYou});
    cbTeamDefaultAddress->setCurrentIndex(teamInputs().Informal ? 0 : 1);
    connect(cbTeamDefaultAddress, &QComboBox::currentIndexChanged, this,
            &TTeamPage::takeDefaultAddress);
    auto *const row = new QHBoxLayout;
    row->addWidget(captionFor(this, sTeamDefaultAddress, cbTeamDefaultAddress));
    row->addWidget(cbTeamDefaultAddress, 1);
    return row;
}

void TTeamPage::buildList()
{
    lstTeam = new QListView(this);
    lstTeam->setObjectName(QStringLiteral("lstTeam"));
    lstTeam->setAccessibleName(sTeamPartners);
    lstTeam->setModel(partners);
    // Every row the same height: a long list scrolls without measuring each row.
    lstTeam->setUniformItemSizes(true);
    lstTeam->setTextElideMode(Qt::ElideMiddle);
    connect(lstTeam->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TTeamPage::choose);
    connect(partners, &TTeamPartnersModel::SentCountChanged, this, &TTeamPage::showProgress);
    // Ctrl+C copies the chosen partner's message; in the message box it copies what is selected.
    auto *const copyKey = new QShortcut(QKeySequence::Copy, lstTeam);
    copyKey->setContext(Qt::WidgetShortcut);
    connect(copyKey, &QShortcut::activated, this, &TTeamPage::copyChosen);
}

void TTeamPage::buildCorrections()
{
    cbTeamSex = makeChoice(this, "cbTeamSex", sSexCaption.chopped(1), {sFemale, sMale});
    cbTeamAddress = makeChoice(this, "cbTeamAddress", sAddressCaption.chopped(1), {sThou, sYou});
    cbTeamLoyalty = makeChoice(this, "cbTeamLoyalty", sLoyaltyCaption.chopped(1),
                               QStringList{sNoLoyalty} + LoyaltyTiers);
    lblSexGuess = makeCaption(this, "lblSexGuess");
    lblCorrectionsFailure = makeCaption(this, "lblCorrectionsFailure");
    lblCorrectionsFailure->hide();
    for (QComboBox *const choice : {cbTeamSex, cbTeamAddress, cbTeamLoyalty})
        connect(choice, &QComboBox::currentIndexChanged, this, &TTeamPage::correct);

    mTeamMessage = new QPlainTextEdit(this);
    mTeamMessage->setObjectName(QStringLiteral("mTeamMessage"));
    mTeamMessage->setAccessibleName(sTeamMessage);
    mTeamMessage->setReadOnly(true);
    mTeamMessage->setTabChangesFocus(true);
}

// The name the message greets by, the phone and the Telegram name of the chosen partner; each
// edit is a correction, and an emptied one gives the table's value back (shown greyed).
QLayout *TTeamPage::buildPartnerTexts()
{
    edtTeamGreeting = makeLine(this, "edtTeamGreeting");
    edtTeamPhone = makeLine(this, "edtTeamPhone");
    edtTeamTelegram = makeLine(this, "edtTeamTelegram");
    // The name on a row of its own; the phone and the Telegram name, short, share one.
    auto *const grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    const std::array<std::tuple<QLineEdit *, QString, TCorrectionField, int, int>, 3> lines{{
        {edtTeamGreeting, sTeamGreeting, TCorrectionField::Greeting, 0, 0},
        {edtTeamPhone, sTeamPhone, TCorrectionField::Phone, 1, 0},
        {edtTeamTelegram, sTeamTelegram, TCorrectionField::Telegram, 1, 2},
    }};
    for (const auto &[line, caption, field, row, column] : lines) {
        grid->addWidget(captionFor(this, caption, line), row, column);
        grid->addWidget(line, row, column + 1, 1, row == 0 ? 3 : 1);
        connect(line, &QLineEdit::textEdited, this,
                [this, field](const QString &text) { correctText(field, text); });
    }
    return grid;
}

void TTeamPage::buildSendRow()
{
    btnTeamCopy = makeButton(this, "btnTeamCopy", sCopy);
    btnWhatsApp = makeButton(this, "btnWhatsApp", QStringLiteral("WhatsApp"));
    btnTelegram = makeButton(this, "btnTelegram", QStringLiteral("Telegram"));
    lblTeamProgress = makeCaption(this, "lblTeamProgress");
    btnSaveAll = makeButton(this, "btnSaveAll", sSaveAllMessages);
    connect(btnSaveAll, &QPushButton::clicked, this, &TTeamPage::saveAllMessages);
    connect(btnTeamCopy, &QPushButton::clicked, this, &TTeamPage::copyChosen);
    connect(btnWhatsApp, &QPushButton::clicked, this, &TTeamPage::openInWhatsApp);
    connect(btnTelegram, &QPushButton::clicked, this, &TTeamPage::openInTelegram);
}

void TTeamPage::Refresh()
{
    partners->SetMoney(money());
    choose();
}

void TTeamPage::pasteTable()
{
    const QMimeData *const clipboard = QGuiApplication::clipboard()->mimeData();
    const QString text = clipboard ? clipboard->text() : QString();
    const QString html = clipboard && clipboard->hasHtml() ? clipboard->html() : QString();
    const TTeamTable table = ReadPastedTeam(text.toStdString(), html.toStdString());
    if (!table.Error.empty())
        return refuse(sPasteNotRead, fromUtf8(table.Error));
    showTable(table);
}

void TTeamPage::askForFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Открыть таблицу команды"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("Таблицы (*.csv *.tsv *.txt *.xlsx *.xls *.htm *.html);;Все файлы (*)"));
    if (!path.isEmpty())
        OpenFile(path);
}

void TTeamPage::OpenFile(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    const QString what = sTeamFileNotRead.arg(fileName);
    // One byte beyond the largest table there may be, so a larger one is refused, not read.
    const TChosenFile file = ReadChosenFile(path, qint64(MaxTeamFileBytes) + 1);
    if (file.Problem)
        return refuse(what, FileProblemSentence(*file.Problem, TFileKind::Table, fileName));
    const TTeamTable table = ReadTeamFile({file.Bytes.constData(), std::size_t(file.Bytes.size())});
    if (!table.Error.empty())
        return refuse(what, fromUtf8(table.Error));
    showTable(table);
}

void TTeamPage::refuse(const QString &what, const QString &reason)
{
    QMessageBox box(QMessageBox::Warning, window()->windowTitle(), what, QMessageBox::Ok, this);
    box.setInformativeText(reason);
    box.exec();
}

void TTeamPage::showTable(const TTeamTable &table)
{
    rows = table.Rows;
    source = fromUtf8(table.Source);
    columns = FindTeamColumns(rows, format);
    listColumns();
    btnTeamColumns->setEnabled(true);
    partners->SetPartners({});
    readPartners();
    lstTeam->setFocus();
}

// Each choice lists "нет" and the table's columns by their headers, or "Столбец 3" where there is
// none.
void TTeamPage::listColumns()
{
    const std::vector<std::string> captions = TeamColumnCaptions(rows, columns);
    showing = true;
    for (std::size_t field = 0; field < cbColumns.size(); ++field) {
        QComboBox *const choice = cbColumns[field];
        choice->clear();
        choice->addItem(sTeamNoColumn, NoColumn);
        for (std::size_t column = 0; column < captions.size(); ++column) {
            const QString header = fromUtf8(captions[column]);
            choice->addItem(header.isEmpty() ? sTeamColumnNumber.arg(column + 1) : header,
                            int(column));
        }
        choice->setCurrentIndex(choice->findData(columns.Column[field]));
    }
    showing = false;
}

void TTeamPage::takeColumn(TTeamField field)
{
    if (showing)
        return;
    columns[field] = cbColumns[std::size_t(field)]->currentData().toInt();
    readPartners();
}

void TTeamPage::takeDefaultAddress()
{
    if (showing)
        return;
    corrections->SetDefaultInformal(cbTeamDefaultAddress->currentIndex() == 0);
    saveCorrections();
    if (!rows.empty())
        readPartners();
}

ReportInputs TTeamPage::teamInputs() const
{
    ReportInputs team = money();
    team.Informal = corrections->DefaultInformal().value_or(defaultTeamInformal);
    return team;
}

// The partners read from the table with the columns and the team's form of address as they are
// now, with what the user corrected for them; the chosen partner stays chosen where she is
// still listed, and a sent message stays sent.
void TTeamPage::readPartners()
{
    const int row = chosenRow();
    const std::size_t tableRow = row >= 0 ? partners->Partner(row).Row : 0;
    fromTable = ReadTeamPartners(rows, columns, teamInputs(), format);
    // What the user corrected for these partners in an earlier month comes back.
    QStringList names;
    for (const TTeamPartner &partner : fromTable)
        names << fromUtf8(partner.FullName);
    corrections->Load(names);
    std::vector<TTeamPartner> corrected = fromTable;
    ApplyCorrections(corrected, corrections->Corrections());
    partners->ReadAgain(std::move(corrected));
    lblTeamSource->setText(sTeamRead.arg(source, fromUtf8(DescribeTeamColumns(rows, columns))));
    const auto &listed = partners->Partners();
    const auto same = std::find_if(listed.begin(), listed.end(), [tableRow](const auto &partner) {
        return partner.Row == tableRow;
    });
    if (!listed.empty())
        lstTeam->setCurrentIndex(
            partners->index(same == listed.end() ? 0 : int(same - listed.begin())));
    choose();
}

int TTeamPage::chosenRow() const
{
    const QModelIndex current = lstTeam->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Shows the chosen partner's corrections and message; with no usable partner chosen, nothing
// can be sent.
void TTeamPage::choose()
{
    const int row = chosenRow();
    const bool usable = row >= 0 && partners->Usable(row);
    showing = true;
    if (usable) {
        const TTeamPartner &partner = partners->Partner(row);
        cbTeamSex->setCurrentIndex(partner.Inputs.Female ? 0 : 1);
        cbTeamAddress->setCurrentIndex(partner.Inputs.Informal ? 0 : 1);
        cbTeamLoyalty->setCurrentIndex(partner.Inputs.LoyaltyIndex);
    }
    showPartnerTexts(usable ? row : -1);
    showing = false;
    const std::initializer_list<QWidget *> sending{cbTeamSex,       cbTeamAddress, cbTeamLoyalty,
                                                   edtTeamGreeting, edtTeamPhone,  edtTeamTelegram,
                                                   btnTeamCopy,     btnTelegram};
    for (QWidget *const control : sending)
        control->setEnabled(usable);
    showMessage();
}

// The partner's greeting name, phone and Telegram name as her message and links use them; the
// table's own, where one is corrected, greyed in the empty line.
void TTeamPage::showPartnerTexts(int row)
{
    if (row < 0) {
        for (QLineEdit *const line : {edtTeamGreeting, edtTeamPhone, edtTeamTelegram}) {
            line->clear();
            line->setPlaceholderText({});
        }
        return;
    }
    const TTeamPartner &partner = partners->Partner(row);
    const TPartnerCorrection &byHand = partner.ByHand;
    edtTeamGreeting->setText(fromUtf8(partner.Inputs.PartnerName));
    edtTeamPhone->setText(byHand.Phone ? fromUtf8(*byHand.Phone) : shownPhone(partner.Phone));
    edtTeamTelegram->setText(byHand.Telegram ? fromUtf8(*byHand.Telegram)
                                             : shownTelegram(partner.Telegram));
    edtTeamGreeting->setPlaceholderText(
        fromUtf8(fromTableWithout(row, TCorrectionField::Greeting).Inputs.PartnerName));
    edtTeamPhone->setPlaceholderText(shownPhone(fromTable[std::size_t(row)].Phone));
    edtTeamTelegram->setPlaceholderText(shownTelegram(fromTable[std::size_t(row)].Telegram));
}

void TTeamPage::showMessage()
{
    const int row = chosenRow();
    const bool usable = row >= 0 && partners->Usable(row);
    btnWhatsApp->setEnabled(usable && !partners->Partner(row).Phone.empty());
    btnSaveAll->setEnabled(partners->UsableCount() > 0);
    const TSexSource sex = !usable || partners->Partner(row).ByHand.Female
                               ? TSexSource::Table
                               : partners->Partner(row).SexSource;
    lblSexGuess->setText(sex == TSexSource::Name      ? sSexGuessed
                         : sex == TSexSource::Unknown ? sSexUnknown
                                                      : QString());
    lblSexGuess->setVisible(sex != TSexSource::Table);
    mTeamMessage->setPlainText(usable     ? chosenMessage()
                               : row >= 0 ? fromUtf8(partners->Partner(row).Problem)
                                          : QString());
}

// The user set the partner's sex, form of address or tier: the message follows at once, with
// the name it greets by for the form of address. Sex and form are kept for next month's table.
void TTeamPage::correct()
{
    const int row = chosenRow();
    if (showing || row < 0 || !partners->Usable(row))
        return;
    const TTeamPartner &shown = partners->Partner(row);
    const QString name = fromUtf8(shown.FullName);
    const bool female = cbTeamSex->currentIndex() == 0;
    const bool informal = cbTeamAddress->currentIndex() == 0;
    if (female != shown.Inputs.Female)
        corrections->SetFemale(name, female);
    if (informal != shown.Inputs.Informal)
        corrections->SetInformal(name, informal);
    showCorrected(row);
    choose();
    saveCorrections();
}

// The user typed the partner's greeting name, phone or Telegram name: the message and the links
// follow at once, and the text is kept for next month's table unless it is the table's own.
void TTeamPage::correctText(TCorrectionField field, const QString &text)
{
    const int row = chosenRow();
    if (showing || row < 0 || !partners->Usable(row))
        return;
    const QString name = fromUtf8(partners->Partner(row).FullName);
    if (asTheTableHasIt(field, text.toStdString(), fromTableWithout(row, field)))
        corrections->Clear(name, field);
    else
        corrections->SetText(name, field, text);
    showCorrected(row);
    showMessage();
    saveCorrections();
}

// The partner as the table gives her with her corrections but the one of `field`, with the
// page's money settings and the tier chosen on the page.
TTeamPartner TTeamPage::fromTableWithout(int row, std::optional<TCorrectionField> field) const
{
    TTeamPartner partner = fromTable[std::size_t(row)];
    TPartnerCorrection correction = corrections->Find(fromUtf8(partner.FullName));
    if (field == TCorrectionField::Greeting)
        correction.Greeting.reset();
    else if (field == TCorrectionField::Phone)
        correction.Phone.reset();
    else if (field == TCorrectionField::Telegram)
        correction.Telegram.reset();
    ApplyCorrection(partner, correction);
    TakeMoneySettings(partner.Inputs, money());
    partner.Inputs.LoyaltyIndex = cbTeamLoyalty->currentIndex();
    return partner;
}

void TTeamPage::showCorrected(int row)
{
    partners->SetPartner(row, fromTableWithout(row, std::nullopt));
}

// A failing save is said on the page while it fails; the corrections stay and go with the next.
void TTeamPage::saveCorrections()
{
    const std::optional<TStoreFailure> failure = corrections->Save();
    lblCorrectionsFailure->setVisible(failure.has_value());
    if (failure)
        lblCorrectionsFailure->setText(sCorrectionsNotSaved.arg(failure->Reason, failure->Advice));
}

QString TTeamPage::chosenMessage() const
{
    return fromUtf8(TeamMessage(partners->Partner(chosenRow()), texts.Texts(), format));
}

void TTeamPage::copyChosen()
{
    const int row = chosenRow();
    if (row < 0 || !partners->Usable(row))
        return;
    QGuiApplication::clipboard()->setText(chosenMessage());
    partners->MarkSent(row);
}

void TTeamPage::openInWhatsApp()
{
    const int row = chosenRow();
    const TTeamPartner &partner = partners->Partner(row);
    tUrlOpen::Open(fromUtf8(WhatsAppLink(partner.Phone, chosenMessage().toStdString())));
    partners->MarkSent(row);
}

// Her own chat where her Telegram name is known, else Telegram asks for the chat.
void TTeamPage::openInTelegram()
{
    const int row = chosenRow();
    const std::string &handle = partners->Partner(row).Telegram;
    const std::string message = chosenMessage().toStdString();
    tUrlOpen::Open(
        fromUtf8(handle.empty() ? TelegramShareLink(message) : TelegramChatLink(handle, message)));
    partners->MarkSent(row);
}

void TTeamPage::showProgress()
{
    lblTeamProgress->setText(
        partners->UsableCount() == 0
            ? QString()
            : sTeamProgress.arg(partners->SentCount()).arg(partners->UsableCount()));
}

// Every message in one file: text under each partner's name, or a table for Excel where the
// name chosen ends in .csv. A file that cannot be written is said, and the messages stay.
void TTeamPage::saveAllMessages()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, sSaveAllMessages.chopped(1), QDir(folder).filePath(sMessagesFileName),
        QStringLiteral("Текст (*.txt);;Таблица Excel (*.csv)"));
    if (path.isEmpty())
        return;
    const std::vector<TTeamPartner> &all = partners->Partners();
    const std::string bytes = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)
                                  ? TeamCsv(all, texts.Texts(), format)
                                  : TeamText(all, texts.Texts(), format);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.commit())
        return;
    refuse(QStringLiteral("Сообщения не сохранены в файл «%1».").arg(QFileInfo(path).fileName()),
           QStringLiteral("Файл не удалось записать: нет места или доступа к папке. Выберите "
                          "другую папку, например «Документы»."));
}
