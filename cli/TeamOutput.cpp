// The team's messages as JSON.
#include "TeamOutput.h"

#include "MessengerLinks.h"

#include <nlohmann/json.hpp>

namespace {

nlohmann::ordered_json columnsJson(const TTeamColumns &columns)
{
    // The names follow the order of the field numbers that index Column, so a new or moved field
    // must change here too. A list that is too short would still compile and leave empty keys.
    static constexpr std::string_view keys[TeamFieldCount] = {
        "name", "volume", "sex", "address", "loyalty", "phone", "telegram"};
    nlohmann::ordered_json json;
    const auto numberOrNull = [](int index) {
        // Indexes count from 0 inside and from 1 in the JSON, so the first column is written as 1;
        // a column that was not found becomes null.
        return index == NoColumn ? nlohmann::ordered_json() : nlohmann::ordered_json(index + 1);
    };
    json["headerRow"] = numberOrNull(columns.HeaderRow);
    for (int field = 0; field < TeamFieldCount; ++field)
        json[std::string(keys[field])] = numberOrNull(columns.Column[std::size_t(field)]);
    return json;
}

nlohmann::ordered_json partnerJson(const TTeamPartner &partner, const TTeamOutput &team)
{
    // Built once and used three times, so the message field and both links carry the same text.
    const std::string message = TeamMessage(partner, team.Texts, team.Numbers);
    const ReportInputs &in = partner.Inputs;
    // The ordered kind keeps the keys in the order they are assigned below, not sorted by name.
    nlohmann::ordered_json json;
    json["row"] = partner.Row;
    json["name"] = partner.FullName;
    json["greeting"] = in.PartnerName;
    json["volume"] = in.PvText;
    json["female"] = in.Female;
    json["sexFrom"] = SexSourceName(partner.SexSource);
    json["informal"] = in.Informal;
    json["addressFromTable"] = partner.AddressFromTable;
    json["loyalty"] = in.LoyaltyIndex;
    json["loyaltyFromTable"] = partner.LoyaltyFromTable;
    json["phone"] = partner.Phone;
    json["telegram"] = partner.Telegram;
    json["total"] = ReportTotal(in, team.Numbers);
    json["message"] = message;
    // Null without a phone number, so the key is present for every partner; the Telegram link is
    // made from the message alone.
    json["whatsAppLink"] = partner.Phone.empty()
                               ? nlohmann::ordered_json()
                               : nlohmann::ordered_json(WhatsAppLink(partner.Phone, message));
    json["telegramLink"] = TelegramShareLink(message);
    return json;
}

} // namespace

std::string TeamJson(const TTeamOutput &team)
{
    nlohmann::ordered_json json;
    json["source"] = team.Table.Source;
    json["columns"] = columnsJson(team.Columns);
    // Both arrays are created before the loop, so a list without entries is written as [] and does
    // not go missing.
    json["partners"] = nlohmann::ordered_json::array();
    json["unusable"] = nlohmann::ordered_json::array();
    for (const TTeamPartner &partner : team.Partners) {
        if (partner.Problem.empty())
            json["partners"].push_back(partnerJson(partner, team));
        else
            json["unusable"].push_back(
                {{"row", partner.Row}, {"name", partner.FullName}, {"reason", partner.Problem}});
    }
    // Indents by two spaces and leaves Cyrillic as UTF-8, not as escapes. With the replace
    // handler, invalid UTF-8 from a table becomes U+FFFD, where the default handler would throw.
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
