// The team's partners as the list on the team page shows them.
#include "TeamPartnersModel.h"

#include "SharedTexts.h"

#include <QBrush>
#include <QPalette>

// Holds the partners with a parallel list of sent marks and gives a list view one line of text per
// partner. Replacing the partners goes through reset, which rebuilds the marks and both counts
// together, while single-row changes and new money settings alter the data in place and announce
// it with dataChanged. Row text is built afresh on each request, so a changed partner or setting
// shows as soon as the view asks again.
TTeamPartnersModel::TTeamPartnersModel(const TFormatSettings &format, QObject *parent)
    : QAbstractListModel(parent), format(format)
{
}

void TTeamPartnersModel::SetPartners(std::vector<TTeamPartner> newPartners)
{
    reset(std::move(newPartners), {});
}

void TTeamPartnersModel::ReadAgain(std::vector<TTeamPartner> newPartners)
{
    // Marks are carried over by table row, not list position, since the new reading may list other
    // partners. They must be gathered before reset replaces the partners.
    std::vector<std::size_t> sentRows;
    for (std::size_t i = 0; i < partners.size(); ++i) {
        if (sent[i])
            sentRows.push_back(partners[i].Row);
    }
    reset(std::move(newPartners), sentRows);
}

// The partners, each usable one of these table rows (in the table's order) marked sent.
void TTeamPartnersModel::reset(std::vector<TTeamPartner> newPartners,
                               const std::vector<std::size_t> &sentRows)
{
    beginResetModel();
    partners = std::move(newPartners);
    sent.assign(partners.size(), false);
    sentCount = 0;
    auto sentRow = sentRows.begin();
    for (std::size_t i = 0; i < partners.size() && sentRow != sentRows.end(); ++i) {
        // Both lists ascend by table row, so one pass is enough. With sent rows 2 and 5 and new
        // partners at rows 3 and 5, row 2 is skipped at the first partner and row 5 matches at the
        // second.
        while (sentRow != sentRows.end() && *sentRow < partners[i].Row)
            ++sentRow;
        // A partner who is no longer usable loses the mark, so sentCount covers usable partners
        // here.
        if (sentRow != sentRows.end() && *sentRow == partners[i].Row && Usable(int(i))) {
            sent[i] = true;
            ++sentCount;
        }
    }
    usableCount = int(::UsableCount(partners));
    endResetModel();
    emit SentCountChanged();
}

void TTeamPartnersModel::SetPartner(int row, TTeamPartner partner)
{
    // The row must exist, and its sent mark stays as it was.
    partners[std::size_t(row)] = std::move(partner);
    emit dataChanged(index(row), index(row));
}

void TTeamPartnersModel::SetMoney(const ReportInputs &money)
{
    for (TTeamPartner &partner : partners)
        TakeMoneySettings(partner.Inputs, money);
    // An empty list has no last row to name in the signal.
    if (!partners.empty())
        emit dataChanged(index(0), index(rowCount() - 1));
}

void TTeamPartnersModel::MarkSent(int row)
{
    // Marking a row twice must not raise sentCount twice.
    if (sent[std::size_t(row)] || !Usable(row))
        return;
    sent[std::size_t(row)] = true;
    ++sentCount;
    emit dataChanged(index(row), index(row));
    emit SentCountChanged();
}

int TTeamPartnersModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(partners.size());
}

QVariant TTeamPartnersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return rowText(row);
    case Qt::ForegroundRole:
        // An empty QVariant leaves the colour to the view.
        return Usable(row) ? QVariant() : QVariant(QPalette().brush(QPalette::PlaceholderText));
    default: return {};
    }
}

// "Иванова Анна Петровна — 120,5 PV — 1 690,5 руб ✓ отправлено", or the row's reason.
QString TTeamPartnersModel::rowText(int row) const
{
    const TTeamPartner &partner = Partner(row);
    const QString name = partner.FullName.empty() ? sTeamRowNoName.arg(partner.Row)
                                                  : QString::fromStdString(partner.FullName);
    if (!Usable(row))
        return name + QStringLiteral(" — ") + QString::fromStdString(partner.Problem);
    QString text = name + QStringLiteral(" — ") + QString::fromStdString(partner.Inputs.PvText) +
                   QStringLiteral(" PV");
    const std::string total = ReportTotal(partner.Inputs, format);
    // Without a total the currency is left out too, and the line ends at the PV.
    if (!total.empty())
        text += QStringLiteral(" — ") + QString::fromStdString(total) + u' ' +
                QString::fromStdString(partner.Inputs.CurrencyText);
    if (sent[std::size_t(row)])
        text += u' ' + sTeamSent;
    return text;
}
