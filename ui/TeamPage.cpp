// The team page: reading the table the user brings, the list of partners and sending each her
// message.
#include "TeamPage.h"

#include "Looks.h"
#include "MessageTexts.h"
#include "MessengerLinks.h"
#include "SharedTexts.h"
#include "TeamColumns.h"
#include "TeamPartnersModel.h"
#include "TeamRound.h"
#include "u_urlOpen.h"

#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QColor captionBlack(0, 0, 0);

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

} // namespace

TTeamPage::TTeamPage(const TMessageTexts &texts, std::function<ReportInputs()> money,
                     const TFormatSettings &format, QWidget *parent)
    : QWidget(parent), texts(texts), money(std::move(money)), format(format),
      partners(new TTeamPartnersModel(format, this))
{
    setObjectName(QStringLiteral("TabItem4"));
    setAccessibleName(QStringLiteral("Команда"));
    setWindowTitle(QStringLiteral("Команда"));
    setAcceptDrops(true);

    auto *const panel = new TPanel(this, AllEdges);
    auto *const pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(panel);
    auto *const layout = new QVBoxLayout(panel);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(4);

    buildLoadRow();
    buildList();
    buildCorrections();
    buildSendRow();
    auto *const loadRow = new QHBoxLayout;
    loadRow->addWidget(btnPasteTeam);
    loadRow->addWidget(btnOpenTeam);
    layout->addLayout(loadRow);
    layout->addWidget(lblTeamSource);
    layout->addWidget(lstTeam, 2);
    auto *const corrections = new QGridLayout;
    corrections->addWidget(cbTeamSex, 0, 0);
    corrections->addWidget(cbTeamAddress, 0, 1);
    corrections->addWidget(cbTeamLoyalty, 1, 0, 1, 2);
    layout->addLayout(corrections);
    layout->addWidget(lblSexGuess);
    layout->addWidget(mTeamMessage, 3);
    auto *const sendRow = new QHBoxLayout;
    sendRow->addWidget(btnTeamCopy);
    sendRow->addWidget(btnWhatsApp);
    sendRow->addWidget(btnTelegram);
    layout->addLayout(sendRow);
    layout->addWidget(lblTeamProgress);

    setFocusProxy(btnPasteTeam);
    connect(&texts, &TMessageTexts::Changed, this, &TTeamPage::Refresh);
    choose();
    showProgress();
}

void TTeamPage::buildLoadRow()
{
    btnPasteTeam = makeButton(this, "btnPasteTeam", QStringLiteral("Вставить таблицу"));
    btnOpenTeam = makeButton(this, "btnOpenTeam", QStringLiteral("Открыть файл…"));
    lblTeamSource = makeCaption(
        this, "lblTeamSource",
        QStringLiteral("Скопируйте таблицу команды из Excel или со страницы офиса и нажмите "
                       "«Вставить таблицу», или откройте файл CSV или Excel."));
    connect(btnPasteTeam, &QPushButton::clicked, this, &TTeamPage::pasteTable);
    connect(btnOpenTeam, &QPushButton::clicked, this, &TTeamPage::askForFile);
}

void TTeamPage::buildList()
{
    lstTeam = new QListView(this);
    lstTeam->setObjectName(QStringLiteral("lstTeam"));
    lstTeam->setAccessibleName(QStringLiteral("Партнеры"));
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
    cbTeamSex = makeChoice(this, "cbTeamSex", QStringLiteral("Пол"),
                           {QStringLiteral("жен"), QStringLiteral("муж")});
    cbTeamAddress = makeChoice(this, "cbTeamAddress", QStringLiteral("Обращение"),
                               {QStringLiteral("на \"ты\""), QStringLiteral("на \"Вы\"")});
    cbTeamLoyalty = makeChoice(this, "cbTeamLoyalty", QStringLiteral("Бонус лояльности"),
                               QStringList{sNoLoyalty} + LoyaltyTiers);
    lblSexGuess = makeCaption(this, "lblSexGuess");
    for (QComboBox *const choice : {cbTeamSex, cbTeamAddress, cbTeamLoyalty})
        connect(choice, &QComboBox::currentIndexChanged, this, &TTeamPage::correct);

    mTeamMessage = new QPlainTextEdit(this);
    mTeamMessage->setObjectName(QStringLiteral("mTeamMessage"));
    mTeamMessage->setAccessibleName(QStringLiteral("Сообщение партнеру"));
    mTeamMessage->setReadOnly(true);
    mTeamMessage->setTabChangesFocus(true);
}

void TTeamPage::buildSendRow()
{
    btnTeamCopy = makeButton(this, "btnTeamCopy", QStringLiteral("Копировать"));
    btnWhatsApp = makeButton(this, "btnWhatsApp", QStringLiteral("WhatsApp"));
    btnTelegram = makeButton(this, "btnTelegram", QStringLiteral("Telegram"));
    lblTeamProgress = makeCaption(this, "lblTeamProgress");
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
        return refuse(QStringLiteral("Таблица из буфера обмена не прочитана."), table.Error);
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
    const QString what =
        QStringLiteral("Таблица из файла «%1» не прочитана.").arg(QFileInfo(path).fileName());
    // Asked before opening: opening a pipe with no writer would wait for ever.
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(what, "Файла нет: он удалён или переименован. Выберите его снова.");
    if (!info.isFile())
        return refuse(what, "Это не файл, а папка или устройство. Выберите файл таблицы.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(what, "Файл не открывается для чтения: нет доступа или он занят другой "
                            "программой. Закройте её или скопируйте файл и откройте копию.");
    // One byte beyond the largest table there may be, so a larger one is refused, not read.
    const QByteArray bytes = file.read(qint64(MaxTeamFileBytes) + 1);
    const TTeamTable table = ReadTeamFile({bytes.constData(), std::size_t(bytes.size())});
    if (!table.Error.empty())
        return refuse(what, table.Error);
    showTable(table);
}

void TTeamPage::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void TTeamPage::dropEvent(QDropEvent *event)
{
    OpenFile(event->mimeData()->urls().first().toLocalFile());
    event->acceptProposedAction();
}

void TTeamPage::refuse(const QString &what, const std::string &reason)
{
    QMessageBox box(QMessageBox::Warning, window()->windowTitle(), what, QMessageBox::Ok, this);
    box.setInformativeText(fromUtf8(reason));
    box.exec();
}

void TTeamPage::showTable(const TTeamTable &table)
{
    const TTeamColumns columns = FindTeamColumns(table.Rows, format);
    partners->SetPartners(ReadTeamPartners(table.Rows, columns, money(), format));
    lblTeamSource->setText(
        QStringLiteral("Прочитано: %1.\n%2")
            .arg(fromUtf8(table.Source), fromUtf8(DescribeTeamColumns(table.Rows, columns))));
    if (partners->rowCount() > 0)
        lstTeam->setCurrentIndex(partners->index(0));
    lstTeam->setFocus();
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
    showing = false;
    const std::initializer_list<QWidget *> sending{cbTeamSex, cbTeamAddress, cbTeamLoyalty,
                                                   btnTeamCopy, btnTelegram};
    for (QWidget *const control : sending)
        control->setEnabled(usable);
    btnWhatsApp->setEnabled(usable && !partners->Partner(row).Phone.empty());
    const TSexSource sex = usable ? partners->Partner(row).SexSource : TSexSource::Table;
    lblSexGuess->setText(sex == TSexSource::Name ? QStringLiteral("Пол угадан по имени.")
                         : sex == TSexSource::Unknown ? QStringLiteral("Пол в таблице не указан.")
                                                      : QString());
    lblSexGuess->setVisible(sex != TSexSource::Table);
    mTeamMessage->setPlainText(usable     ? chosenMessage()
                               : row >= 0 ? fromUtf8(partners->Partner(row).Problem)
                                          : QString());
}

// The user set the partner's sex, form of address or tier: the message follows at once.
void TTeamPage::correct()
{
    const int row = chosenRow();
    if (showing || row < 0 || !partners->Usable(row))
        return;
    ReportInputs inputs = partners->Partner(row).Inputs;
    inputs.Female = cbTeamSex->currentIndex() == 0;
    inputs.Informal = cbTeamAddress->currentIndex() == 0;
    inputs.LoyaltyIndex = cbTeamLoyalty->currentIndex();
    partners->SetInputs(row, inputs);
    lblSexGuess->hide();
    mTeamMessage->setPlainText(chosenMessage());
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

void TTeamPage::openInTelegram()
{
    const int row = chosenRow();
    tUrlOpen::Open(fromUtf8(TelegramShareLink(chosenMessage().toStdString())));
    partners->MarkSent(row);
}

void TTeamPage::showProgress()
{
    lblTeamProgress->setText(partners->UsableCount() == 0 ? QString()
                                                          : QStringLiteral("Отправлено %1 из %2")
                                                                .arg(partners->SentCount())
                                                                .arg(partners->UsableCount()));
}
