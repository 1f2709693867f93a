// A team table's rows read into partners and their messages.
#include "TeamRound.h"

#include "NumberRules.h"
#include "PartnerNames.h"
#include "PhoneNumbers.h"
#include "RussianLetters.h"
#include "TeamValues.h"

#include <algorithm>
#include <array>

namespace {

// Turns table rows into partners: partnerOf starts from a copy of the team's inputs and overwrites
// what the row tells. A row that can't be used still gives a partner, with the reason in Problem,
// which UsableCount tests. Cells are read by field through TRowReader, where a missing column or a
// short row shows as an empty view. The reader holds references and hands out views, so the row
// and the columns must outlive it.
class TRowReader
{
public:
    TRowReader(const std::vector<std::string> &cells, const TTeamColumns &columns)
        : cells(cells), columns(columns)
    {
    }

    std::string_view operator[](TTeamField field) const
    {
        const int column = columns[field];
        if (column == NoColumn || std::size_t(column) >= cells.size())
            return {};
        return TrimControls(cells[std::size_t(column)]);
    }

    bool Empty() const
    {
        return std::all_of(cells.begin(), cells.end(),
                           [](const std::string &cell) { return TrimControls(cell).empty(); });
    }

private:
    const std::vector<std::string> &cells;
    const TTeamColumns &columns;
};

bool isTotalRow(std::string_view name)
{
    static constexpr std::array<std::string_view, 5> totals{"итого", "всего", "итог", "total",
                                                            "сумма"};
    // The whole name has to match once trailing colons and dots are gone: "ИТОГО:" is a total row,
    // "Итого Анна" is a partner.
    std::string key = LowerCase(name);
    while (!key.empty() && (key.back() == ':' || key.back() == '.'))
        key.pop_back();
    return std::find(totals.begin(), totals.end(), key) != totals.end();
}

// The volume, or why there is none to build a message from.
std::string readVolume(std::string_view cell, const TFormatSettings &format, ReportInputs &inputs)
{
    if (cell.empty())
        return "нет объема";
    const auto volume = VolumeOfCell(cell, format);
    if (!volume)
        return "объем «" + std::string(cell) + "» - не число";
    // Written as a negated comparison so that NAN is refused too; `<= 0` would let it through. On
    // a refusal `inputs` keeps the PvText it came with.
    if (!(ParseNumber(*volume, 0, format) > 0))
        return "объем «" + std::string(cell) + "» не больше нуля";
    inputs.PvText = *volume;
    return {};
}

void readSex(const TRowReader &row, const TPartnerName &name, TTeamPartner &partner)
{
    if (const auto female = SexOfCell(row[TTeamField::Sex])) {
        partner.Inputs.Female = *female;
        partner.SexSource = TSexSource::Table;
        return;
    }
    const TSexGuess guess = GuessSex(name);
    // An unknown name counts as female here, and SexSource set to Unknown is what tells that
    // default from a real guess.
    partner.Inputs.Female = guess != TSexGuess::Male;
    partner.SexSource = guess == TSexGuess::Unknown ? TSexSource::Unknown : TSexSource::Name;
}

void readLoyalty(const TRowReader &row, const TFormatSettings &format, TTeamPartner &partner)
{
    if (const auto tier = LoyaltyOfCell(row[TTeamField::Loyalty], format)) {
        partner.Inputs.LoyaltyIndex = *tier;
        partner.LoyaltyFromTable = true;
        return;
    }
    // The preset depends on PvText, so readVolume must have run before this.
    partner.Inputs.LoyaltyIndex =
        PresetLoyalty(ParseNumber(partner.Inputs.PvText, 0, format)).Index;
}

TTeamPartner partnerOf(const TRowReader &row, std::size_t rowNumber, const ReportInputs &team,
                       const TFormatSettings &format)
{
    TTeamPartner partner;
    partner.Row = rowNumber;
    partner.FullName = CollapsedBlanks(row[TTeamField::Name]);
    // Must come before the volume, address, sex and loyalty are read, as those write into Inputs
    // and this copy would wipe them.
    partner.Inputs = team;
    if (isTotalRow(partner.FullName)) {
        partner.Problem = "строка итогов";
        return partner;
    }
    // A bad volume doesn't end the reading: the name, phone and the rest are still filled in
    // beside the reason, unlike in a total row, which stops above.
    partner.Problem = readVolume(row[TTeamField::Volume], format, partner.Inputs);
    // Settled before the greeting name, which is formed from Informal. Without a readable cell the
    // team's own form of address stays.
    if (const auto informal = InformalOfCell(row[TTeamField::Address])) {
        partner.Inputs.Informal = *informal;
        partner.AddressFromTable = true;
    }
    const TPartnerName name = SplitPartnerName(partner.FullName);
    partner.Inputs.PartnerName = GreetingName(name, partner.Inputs.Informal);
    readSex(row, name, partner);
    readLoyalty(row, format, partner);
    partner.Phone = InternationalPhone(row[TTeamField::Phone]);
    partner.Telegram = TelegramHandle(row[TTeamField::Telegram]);
    return partner;
}

} // namespace

std::vector<TTeamPartner> ReadTeamPartners(const TTableRows &rows, const TTeamColumns &columns,
                                           const ReportInputs &team, const TFormatSettings &format)
{
    std::vector<TTeamPartner> partners;
    partners.reserve(rows.size());
    // Row is the place in the table, not among the partners: with the header in row 1 and row 2
    // blank, the next partner gets 3.
    for (std::size_t i = std::size_t(columns.HeaderRow + 1); i < rows.size(); ++i) {
        const TRowReader row(rows[i], columns);
        if (!row.Empty())
            partners.push_back(partnerOf(row, i + 1, team, format));
    }
    return partners;
}

std::string TeamMessage(const TTeamPartner &partner, const TReportTexts &texts,
                        const TFormatSettings &format)
{
    return BuildReport(partner.Inputs, texts, format);
}

std::string_view SexSourceName(TSexSource source)
{
    switch (source) {
    case TSexSource::Table: return "table";
    case TSexSource::Name: return "name";
    case TSexSource::Unknown: break;
    }
    return "unknown";
}

TSexSource SexSourceNamed(std::string_view name)
{
    // Unknown isn't tried, since it is the answer for whatever matches nothing. A new source has
    // to be added to this list as well as to SexSourceName, or its name would read back as
    // Unknown.
    for (const TSexSource source : {TSexSource::Table, TSexSource::Name})
        if (name == SexSourceName(source))
            return source;
    return TSexSource::Unknown;
}

std::string CollapsedBlanks(std::string_view text)
{
    std::string result;
    // A blank is held back until a further character comes, so one at the end is not written; one
    // at the start is dropped because `result` is still empty. The bytes of a multi-byte UTF-8
    // character are all above 0x7F and can't be taken for a blank.
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            blank = !result.empty();
            continue;
        }
        if (blank)
            result += ' ';
        blank = false;
        result += c;
    }
    return result;
}

std::size_t UsableCount(const std::vector<TTeamPartner> &partners)
{
    return std::size_t(std::count_if(partners.begin(), partners.end(),
                                     [](const TTeamPartner &p) { return p.Problem.empty(); }));
}
