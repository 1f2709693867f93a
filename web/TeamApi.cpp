/*
 * Turns a team table into plain records a page can hold, and takes those records back for
 * corrections and export. Both readers end in pageTeam, which settles the columns, reads the
 * partners and adds a corrected copy where a partner's key has a correction. Nothing is remembered
 * between calls: the caller hands in partners, corrections and money settings each time, and
 * enginePartner rebuilds the engine's partner from the page's record.
 */
#include "TeamApi.h"

#include "MessengerLinks.h"
#include "PhoneNumbers.h"
#include "TeamColumns.h"
#include "TeamCorrections.h"
#include "TeamExport.h"
#include "TeamRound.h"
#include "TeamTable.h"

#include <optional>

namespace {

std::optional<bool> choice(int value)
{
    // Zero is a choice too: -1 gives no value, 0 gives a set false and 1 a set true, so "male" is
    // not mistaken for "not set".
    return value < 0 ? std::nullopt : std::optional<bool>(value != 0);
}

std::optional<std::string> textIf(bool has, const std::string &text)
{
    // The flag decides, not the text: an empty text with the flag set is still a correction, to
    // empty.
    return has ? std::optional<std::string>(text) : std::nullopt;
}

TPartnerCorrection engineCorrection(const TPageCorrection &correction)
{
    return {choice(correction.Female), choice(correction.Informal),
            textIf(correction.HasPhone, correction.Phone),
            textIf(correction.HasTelegram, correction.Telegram),
            textIf(correction.HasGreeting, correction.Greeting)};
}

TPagePartner pagePartner(const TTeamPartner &partner, const TFormatSettings &format)
{
    const bool usable = partner.Problem.empty();
    // Filled by position in the field order of TPagePartner; neighbouring fields share a type, so
    // a swap would still compile. A row with a Problem gets an empty total.
    return {partner.Row,
            partner.FullName,
            PartnerKey(partner.FullName),
            partner.Inputs,
            std::string(SexSourceName(partner.SexSource)),
            partner.ByHand.Female.has_value(),
            partner.AddressFromTable,
            partner.LoyaltyFromTable,
            partner.Phone,
            partner.Telegram,
            partner.Problem,
            usable ? ReportTotal(partner.Inputs, format) : std::string()};
}

TTeamPartner enginePartner(const TPagePartner &partner)
{
    // Key, Total and SexByHand are not carried back: pagePartner works out the first two anew, and
    // ByHand starts at its default.
    TTeamPartner result;
    result.Row = partner.Row;
    result.FullName = partner.FullName;
    result.Inputs = partner.Inputs;
    // Reads back the name pagePartner wrote, so the page must return it unchanged.
    result.SexSource = SexSourceNamed(partner.SexSource);
    result.AddressFromTable = partner.AddressFromTable;
    result.LoyaltyFromTable = partner.LoyaltyFromTable;
    result.Phone = partner.Phone;
    result.Telegram = partner.Telegram;
    result.Problem = partner.Problem;
    return result;
}

TTeamCorrections engineCorrections(const std::vector<TPageCorrection> &corrections)
{
    TTeamCorrections byKey;
    for (const TPageCorrection &correction : corrections)
        byKey[correction.Key] = engineCorrection(correction);
    return byKey;
}

// The columns found in the table, each field's replaced by the one chosen where the user chose.
TTeamColumns teamColumns(const TTableRows &rows, const TFormatSettings &format,
                         const std::vector<int> &chosen)
{
    TTeamColumns columns = FindTeamColumns(rows, format);
    // An empty list, or one of another length, means no choice, and the found columns stand.
    if (chosen.size() != columns.Column.size())
        return columns;
    // With a full list every field is replaced: 2 takes the third column, and -1 leaves the field
    // without one even where a column was found.
    for (std::size_t field = 0; field < chosen.size(); ++field)
        columns.Column[field] = chosen[field] < 0 ? NoColumn : chosen[field];
    return columns;
}

// Every partner as the table gives her, and those the kept corrections change.
TPageTeam pageTeam(const TTeamTable &table, const ReportInputs &team, const TFormatSettings &format,
                   const std::vector<TPageCorrection> &corrections, const std::vector<int> &chosen)
{
    // By position again: Source comes first and Error fifth. After an error the columns and
    // partners stay empty.
    TPageTeam result{table.Source, {}, {}, {}, table.Error, {}, {}};
    if (!table.Error.empty())
        return result;
    const TTeamColumns columns = teamColumns(table.Rows, format, chosen);
    result.Columns = DescribeTeamColumns(table.Rows, columns);
    result.Taken.assign(columns.Column.begin(), columns.Column.end());
    result.Captions = TeamColumnCaptions(table.Rows, columns);
    const std::vector<TTeamPartner> partners = ReadTeamPartners(table.Rows, columns, team, format);
    const TTeamCorrections byKey = engineCorrections(corrections);
    result.Partners.reserve(partners.size());
    for (std::size_t index = 0; index < partners.size(); ++index) {
        result.Partners.push_back(pagePartner(partners[index], format));
        const auto found = byKey.find(result.Partners.back().Key);
        // Rows whose names give the same key all take the same correction.
        if (found == byKey.end() || found->second.Empty())
            continue;
        // Changed as a copy, so Partners keeps what the table gave and a later correction can
        // start from that.
        TTeamPartner corrected = partners[index];
        ApplyCorrection(corrected, found->second);
        // The index is the place in Partners, not the table row: the third partner has index 2
        // whatever her Row.
        result.Corrected.push_back({index, pagePartner(corrected, format)});
    }
    return result;
}

} // namespace

TPageTeam ReadTeamFileForPage(std::string_view bytes, const ReportInputs &team,
                              const TFormatSettings &format,
                              const std::vector<TPageCorrection> &corrections,
                              const std::vector<int> &columns)
{
    return pageTeam(ReadTeamFile(bytes), team, format, corrections, columns);
}

TPageTeam ReadPastedTeamForPage(std::string_view text, std::string_view html,
                                const ReportInputs &team, const TFormatSettings &format,
                                const std::vector<TPageCorrection> &corrections,
                                const std::vector<int> &columns)
{
    return pageTeam(ReadPastedTeam(text, html), team, format, corrections, columns);
}

TPagePartner CorrectPartner(const TPagePartner &fromTable, const TPageCorrection &correction,
                            int loyaltyIndex, const ReportInputs &money,
                            const TFormatSettings &format)
{
    TTeamPartner partner = enginePartner(fromTable);
    ApplyCorrection(partner, engineCorrection(correction));
    TakeMoneySettings(partner.Inputs, money);
    // Set after the other two steps, so the tier passed in stands whatever they left there; the
    // total then follows from the finished inputs.
    partner.Inputs.LoyaltyIndex = loyaltyIndex;
    return pagePartner(partner, format);
}

std::vector<std::string> PartnerTotals(const std::vector<ReportInputs> &inputs,
                                       const TFormatSettings &format)
{
    std::vector<std::string> totals;
    totals.reserve(inputs.size());
    // No Problem is known here, so each entry gets a total, and totals[i] belongs to inputs[i].
    for (const ReportInputs &partner : inputs)
        totals.push_back(ReportTotal(partner, format));
    return totals;
}

TMessengerLinks LinksForMessage(std::string_view phoneDigits, std::string_view telegramHandle,
                                std::string_view message)
{
    return {phoneDigits.empty() ? std::string() : WhatsAppLink(phoneDigits, message),
            telegramHandle.empty() ? TelegramShareLink(message)
                                   : TelegramChatLink(telegramHandle, message)};
}

bool AsTheTableHasIt(std::string_view field, std::string_view text, const TPagePartner &plain)
{
    const std::string collapsed = CollapsedBlanks(text);
    if (collapsed.empty())
        return true;
    // Phone and Telegram are converted before comparing, because plain holds the converted form
    // and not the text as typed.
    if (field == "phone")
        return InternationalPhone(text) == plain.Phone;
    if (field == "telegram")
        return TelegramHandle(text) == plain.Telegram;
    // Any other field name is taken as the greeting.
    return collapsed == plain.Inputs.PartnerName;
}

std::string AllMessages(const std::vector<TPagePartner> &partners, const TReportTexts &texts,
                        const TFormatSettings &format, bool csv)
{
    std::vector<TTeamPartner> all;
    all.reserve(partners.size());
    // Rows with a Problem are handed on as well, Problem included; nothing is filtered here, and
    // the order stays the caller's.
    for (const TPagePartner &partner : partners)
        all.push_back(enginePartner(partner));
    return csv ? TeamCsv(all, texts, format) : TeamText(all, texts, format);
}

std::string KeyOfPartner(std::string_view fullName)
{
    return PartnerKey(fullName);
}

std::size_t MaxTeamFileSize()
{
    return MaxTeamFileBytes;
}
