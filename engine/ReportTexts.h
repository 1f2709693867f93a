// The fixed Russian texts a report is assembled from, and the engine's other literals.
#pragma once

#include <string>

// Lines end in CR LF. Words wrapped in percent signs are placeholders that the
// report assembly fills in.
extern const std::string sGreetYou;
extern const std::string sGreetThou;
extern const std::string sPersonalThouFem;
extern const std::string sPersonalThouMal;
extern const std::string sPersonalYou;
extern const std::string sGroupBonus;
extern const std::string sLoyaltyBonus;
extern const std::string sUseForOrders;
extern const std::string sHint200Thou;
extern const std::string sHint200You;
extern const std::string sGift200;
extern const std::string sHint500Thou;
extern const std::string sHint500You;
extern const std::string sGift500;
extern const std::string sBelow25;
extern const std::string sFrom25To50;

// The two partner-office pages the texts below 50 PV point to.
extern const std::string sLoyaltyHelpUrl;
extern const std::string sLoyaltyRulesUrl;

extern const std::string sCalculating;    // shown while a report is being built
extern const std::string sEnterCorrectPv; // the whole report for an unusable volume
