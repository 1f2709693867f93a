// The user's corrections laid over the partners a table gives.
#include "TeamCorrections.h"

#include "PartnerNames.h"
#include "PhoneNumbers.h"
#include "RussianLetters.h"

namespace {

// Makes the key a partner's corrections are kept under, and lays those corrections over partners
// read from a table. ApplyCorrections looks each partner up by the key of her FullName and passes
// a match to ApplyCorrection, which then records the whole correction in ByHand. A partner without
// an entry stays as she was.
bool isMarkOrControl(char c)
{
    static constexpr std::string_view marks = ";=\"\\/%[]";
    return (static_cast<unsigned char>(c) < 0x20 || c == 0x7f ||
            marks.find(c) != std::string_view::npos);
}

} // namespace

std::string PartnerKey(std::string_view fullName)
{
    std::string blanked(fullName);
    // Marks become spaces before the runs are collapsed, so "Иванова; Анна" gives "иванова анна"
    // with one space.
    for (char &c : blanked) {
        if (isMarkOrControl(c))
            c = ' ';
    }
    return LowerCase(CollapsedBlanks(blanked));
}

void ApplyCorrection(TTeamPartner &partner, const TPartnerCorrection &correction)
{
    ReportInputs &inputs = partner.Inputs;
    if (correction.Female)
        inputs.Female = *correction.Female;
    // A changed form of address rebuilds the greeting name, so it has to come before the user's
    // own greeting, which would otherwise be overwritten.
    if (correction.Informal && *correction.Informal != inputs.Informal) {
        inputs.Informal = *correction.Informal;
        inputs.PartnerName = GreetingName(partner.FullName, inputs.Informal);
    }
    if (correction.Greeting)
        inputs.PartnerName = *correction.Greeting;
    if (correction.Phone)
        partner.Phone = InternationalPhone(*correction.Phone);
    if (correction.Telegram)
        partner.Telegram = TelegramHandle(*correction.Telegram);
    partner.ByHand = correction;
}

void ApplyCorrections(std::vector<TTeamPartner> &partners, const TTeamCorrections &corrections)
{
    if (corrections.empty())
        return;
    for (TTeamPartner &partner : partners) {
        const auto found = corrections.find(PartnerKey(partner.FullName));
        if (found != corrections.end())
            ApplyCorrection(partner, found->second);
    }
}
