// The team's partners as the list on the team page shows them.
#include "TeamPartnersModel.h"

#include <QBrush>
#include <QPalette>

TTeamPartnersModel::TTeamPartnersModel(const TFormatSettings &format, QObject *parent)
    : QAbstractListModel(parent), format(format)
{
}

void TTeamPartnersModel::SetPartners(std::vector<TTeamPartner> newPartners)
{
    beginResetModel();
    partners = std::move(newPartners);
    sent.assign(partners.size(), false);
    sentCount = 0;
    usableCount = int(::UsableCount(partners));
    endResetModel();
    emit SentCountChanged();
}

void TTeamPartnersModel::SetInputs(int row, const ReportInputs &inputs)
{
    partners[std::size_t(row)].Inputs = inputs;
    emit dataChanged(index(row), index(row));
}

void TTeamPartnersModel::SetMoney(const ReportInputs &money)
{
    for (TTeamPartner &partner : partners) {
        partner.Inputs.CurrencyText = money.CurrencyText;
        partner.Inputs.UnitPriceText = money.UnitPriceText;
        partner.Inputs.GiftPriceText = money.GiftPriceText;
    }
    if (!partners.empty())
        emit dataChanged(index(0), index(rowCount() - 1));
}

void TTeamPartnersModel::MarkSent(int row)
{
    if (sent[std::size_t(row)] || !Usable(row))
        return;
    sent[std::size_t(row)] = true;
    ++sentCount;
    emit dataChanged(index(row), index(row));
    emit SentCountChanged();
}

int TTeamPartnersModel::rowCount(const QModelIndex &parent) const
{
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
        return Usable(row) ? QVariant() : QVariant(QPalette().brush(QPalette::PlaceholderText));
    default: return {};
    }
}

// "Иванова Анна Петровна — 120,5 PV — 1 690,5 руб ✓ отправлено", or the row's reason.
QString TTeamPartnersModel::rowText(int row) const
{
    const TTeamPartner &partner = Partner(row);
    const QString name = partner.FullName.empty() ? QStringLiteral("Строка %1").arg(partner.Row)
                                                  : QString::fromStdString(partner.FullName);
    if (!Usable(row))
        return name + QStringLiteral(" — ") + QString::fromStdString(partner.Problem);
    QString text = name + QStringLiteral(" — ") + QString::fromStdString(partner.Inputs.PvText) +
                   QStringLiteral(" PV");
    const std::string total = ReportTotal(partner.Inputs, format);
    if (!total.empty())
        text += QStringLiteral(" — ") + QString::fromStdString(total) + u' ' +
                QString::fromStdString(partner.Inputs.CurrencyText);
    if (sent[std::size_t(row)])
        text += QStringLiteral(" ✓ отправлено");
    return text;
}
