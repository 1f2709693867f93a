// What the team page calls in the engine: reading a team table with the corrections the browser
// keeps, correcting one partner, the totals the list shows and the messenger links. Plain
// records, so the binding (team-api.json) carries them without knowing the engine's types.
#pragma once

#include "FormatSettings.h"
#include "IncomeReport.h"
#include "ReportTexts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the user set by hand for a partner, found by her key; each only where she set it.
struct TPageCorrection {
    std::string Key;
    int Female = -1; // -1 not set, 0 male, 1 female
    int Informal = -1;
    bool HasPhone = false;
    std::string Phone;
    bool HasTelegram = false;
    std::string Telegram;
    bool HasGreeting = false;
    std::string Greeting;
};

struct TPagePartner {
    std::size_t Row = 0; // counted from 1, as a spreadsheet shows it
    std::string FullName;
    std::string Key; // PartnerKey of the name
    ReportInputs Inputs;
    std::string SexSource; // "table", "name" or "unknown"
    bool SexByHand = false;
    bool AddressFromTable = false;
    bool LoyaltyFromTable = false;
    std::string Phone;    // international digits, or empty
    std::string Telegram; // without "@", or empty
    std::string Problem;  // Russian, why the row gives no message; empty for a usable row
    std::string Total;    // the money total as the list shows it, or empty
};

// A partner whose corrections changed her from what the table gives.
struct TCorrectedPartner {
    std::size_t Index = 0;
    TPagePartner Partner;
};

struct TPageTeam {
    std::string Source;                 // what was read, for the user
    std::string Columns;                // which column gave what, one line each
    std::vector<int> Taken;             // the column of each field, 0-based, or -1
    std::vector<std::string> Captions;  // each column a choice lists; empty where no header
    std::string Error;                  // Russian; when set there are no partners
    std::vector<TPagePartner> Partners; // as the table gives them
    std::vector<TCorrectedPartner> Corrected;
};

struct TMessengerLinks {
    std::string WhatsApp; // empty without a phone
    std::string Telegram;
};

// `team` gives the money settings and the team's form of address (Informal); `columns` the
// column the user chose for each field (-1 for none), or nothing, so they are found.
TPageTeam ReadTeamFileForPage(std::string_view bytes, const ReportInputs &team,
                              const TFormatSettings &format,
                              const std::vector<TPageCorrection> &corrections,
                              const std::vector<int> &columns);
TPageTeam ReadPastedTeamForPage(std::string_view text, std::string_view html,
                                const ReportInputs &team, const TFormatSettings &format,
                                const std::vector<TPageCorrection> &corrections,
                                const std::vector<int> &columns);

// The partner as the table gives her, with the correction, the loyalty tier chosen and the
// current money settings; her total follows.
TPagePartner CorrectPartner(const TPagePartner &fromTable, const TPageCorrection &correction,
                            int loyaltyIndex, const ReportInputs &money,
                            const TFormatSettings &format);

// Each partner's total as the list shows it, for new money settings.
std::vector<std::string> PartnerTotals(const std::vector<ReportInputs> &inputs,
                                       const TFormatSettings &format);

// WhatsApp's chat with the phone, where there is one; Telegram's chat with the user name where
// there is one, else its share, which asks for the chat.
TMessengerLinks LinksForMessage(std::string_view phoneDigits, std::string_view telegramHandle,
                                std::string_view message);

// Whether a text typed for a partner is no correction: empty, or what `plain` (she with her other
// corrections) has already. field: "greeting", "phone" or "telegram".
bool AsTheTableHasIt(std::string_view field, std::string_view text, const TPagePartner &plain);

// Every usable partner's message in one file, as the window saves them: text under each name,
// or a table for a Russian Excel.
std::string AllMessages(const std::vector<TPagePartner> &partners, const TReportTexts &texts,
                        const TFormatSettings &format, bool csv);

std::string KeyOfPartner(std::string_view fullName);
std::size_t MaxTeamFileSize();
