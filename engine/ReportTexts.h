// The fixed Russian texts a report is assembled from, and the engine's other literals.
#pragma once

#include <string_view>

// Defined as constants, so no text waits for the initialisation of another global.
// Lines end in CR LF. Words wrapped in percent signs are placeholders that the
// report assembly fills in.
extern const std::string_view sGreetYou;
extern const std::string_view sGreetThou;
extern const std::string_view sPersonalThouFem;
extern const std::string_view sPersonalThouMal;
extern const std::string_view sPersonalYou;
extern const std::string_view sGroupBonus;
extern const std::string_view sLoyaltyBonus;
extern const std::string_view sUseForOrders;
extern const std::string_view sHint200Thou;
extern const std::string_view sHint200You;
extern const std::string_view sGift200;
extern const std::string_view sHint500Thou;
extern const std::string_view sHint500You;
extern const std::string_view sGift500;
extern const std::string_view sBelow25;
extern const std::string_view sFrom25To50;

// The two partner-office pages the texts below 50 PV point to.
extern const std::string_view sLoyaltyHelpUrl;
extern const std::string_view sLoyaltyRulesUrl;

extern const std::string_view sCalculating;    // shown while a report is being built
extern const std::string_view sEnterCorrectPv; // the whole report for an unusable volume
