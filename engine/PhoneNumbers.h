// A partner's contact as a team table writes it, in the form a messenger's link takes.
#pragma once

#include <string>
#include <string_view>

// The phone number's international digits, or empty where the cell holds none. A Russian
// number however written ("8 900 123-45-67", "+7 (900) 123-45-67", "900 123-45-67") gives
// 7XXXXXXXXXX; "+" with a country code stays as it is; of several numbers the first counts.
std::string InternationalPhone(std::string_view cell);

// The Telegram user name without "@" from "@name", "name", "t.me/name" or
// "https://t.me/name", or empty where the cell holds none (5 to 32 Latin letters, digits, "_").
std::string TelegramHandle(std::string_view cell);
