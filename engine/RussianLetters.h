// Case of the letters partners' names and a table's headers are written in: Latin and Cyrillic.
#pragma once

#include <string>
#include <string_view>

// The text with its Latin and Cyrillic capitals in lower case; other characters (and bytes that
// are no UTF-8) as they are.
std::string LowerCase(std::string_view text);

// The text with its Latin and Cyrillic small letters in upper case.
std::string UpperCase(std::string_view text);

// A word with its first letter a capital and the others small: "АННА" and "анна" give "Анна".
std::string CapitalisedWord(std::string_view word);

// Whether the text holds a Cyrillic letter.
bool HasCyrillic(std::string_view text);
