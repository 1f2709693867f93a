// The team's corrections: what the user set by hand for a partner, found again by the partner's
// name in next month's table.
#pragma once

#include "TeamRound.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The name a partner is known by from one table to the next: in small letters, every run of
// blanks one space, none at either end, so "ИВАНОВА  Анна " and "Иванова Анна" are one
// partner. Marks no name is written with (; = " \ / % [ ] and control characters) count as
// blanks, so the key names a stored setting as it is. Empty for a name of blanks and marks.
std::string PartnerKey(std::string_view fullName);

// Corrections by PartnerKey.
using TTeamCorrections = std::map<std::string, TPartnerCorrection>;

// The partner with her corrections: the sex, the form of address (and with it the name the
// message greets by, unless that is corrected too), the greeting name, the phone (its
// international digits) and the Telegram name (without "@"), each only where it is set.
// Applied to a partner read from the table, never to one already corrected.
void ApplyCorrection(TTeamPartner &partner, const TPartnerCorrection &correction);

// Every partner with the corrections kept under her name.
void ApplyCorrections(std::vector<TTeamPartner> &partners, const TTeamCorrections &corrections);
