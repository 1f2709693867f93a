// What a team table's cell says, read as people fill such tables in.
#pragma once

#include "FormatSettings.h"

#include <optional>
#include <string>
#include <string_view>

// The volume as the report reads it (ReportInputs::PvText), or nothing for a cell that is no
// number. Read with the program's number rules, also where the table groups digits with blanks
// ("1 250,5", as a Russian Excel saves a number formatted so) and, on a format whose decimal
// symbol is no comma, with a decimal comma followed by one or two digits ("120,5", as a Russian
// Excel writes it; "1,500" stays no number).
std::optional<std::string> VolumeOfCell(std::string_view cell, const TFormatSettings &format);

// Female (true) or male (false): "ж", "жен", "женский", "f", "female" and the like.
std::optional<bool> SexOfCell(std::string_view cell);

// Informal (true) or formal (false): "ты", "на ты", "вы", "на Вы", "informal", "formal".
std::optional<bool> InformalOfCell(std::string_view cell);

// The loyalty tier (ReportInputs::LoyaltyIndex) for a number of periods in a row: 1-3 the first,
// 4-6 the second, 7-9 the third, 10 and more the fourth, 0 none; or for the tier's percentage
// ("5%", "10 %", "15%", "20%").
std::optional<int> LoyaltyOfCell(std::string_view cell, const TFormatSettings &format);

// Whether the text holds a letter (or any character beyond ASCII).
bool HasLetter(std::string_view text);
