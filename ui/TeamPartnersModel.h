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
    const TTeamPartner &Partner(int row) const { return partners[std::size_t(row)]; }
    // The partner's inputs as the user corrected them; the row shows the new total.
    void SetInputs(int row, const ReportInputs &inputs);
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

    const TFormatSettings format;
    std::vector<TTeamPartner> partners;
    std::vector<bool> sent;
    int sentCount = 0;
    int usableCount = 0;
};
