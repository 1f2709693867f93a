// The partners of a team table as a list: each usable row with its volume, the total of its
// message and whether it was sent; each unusable row with the reason it gives no message. A
// model for one view, so a table of thousands of rows is shown without a widget per row.
#pragma once

#include "FormatSettings.h"
#include "TeamRound.h"

#include <QAbstractListModel>

#include <vector>

class TTeamPartnersModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TTeamPartnersModel(const TFormatSettings &format, QObject *parent = nullptr);

    // A new table: every partner unsent.
    void SetPartners(std::vector<TTeamPartner> partners);
    // The same table read again (other columns, the team's other form of address): a partner
    // whose message was sent stays sent, known by her row of the table.
    void ReadAgain(std::vector<TTeamPartner> partners);
    const TTeamPartner &Partner(int row) const { return partners[std::size_t(row)]; }
    const std::vector<TTeamPartner> &Partners() const { return partners; }
    // The partner as the user corrected her; the row shows the new total.
    void SetPartner(int row, TTeamPartner partner);
    // The money settings changed: every partner's message takes the new ones.
    void SetMoney(const ReportInputs &money);
    void MarkSent(int row);

    bool Usable(int row) const { return Partner(row).Problem.empty(); }
    int SentCount() const { return sentCount; }
    int UsableCount() const { return usableCount; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

signals:
    void SentCountChanged();

private:
    QString rowText(int row) const;
    void reset(std::vector<TTeamPartner> newPartners, const std::vector<std::size_t> &sentRows);

    const TFormatSettings format;
    std::vector<TTeamPartner> partners;
    std::vector<bool> sent;
    int sentCount = 0;
    int usableCount = 0;
};
