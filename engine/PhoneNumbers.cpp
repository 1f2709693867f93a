// Phone numbers and Telegram names from a table's cells.
#include "PhoneNumbers.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// This minimum holds for a number written with "+"; InternationalPhone asks for one digit more
// without it, as the country code should be there by then.
constexpr std::size_t MinPhoneDigits = 10;
constexpr std::size_t MaxPhoneDigits = 15;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What may stand between the digits of one number.
bool isPhonePunctuation(char c)
{
    return c == ' ' || c == '-' || c == '(' || c == ')' || c == '.' || c == '\t';
}

// The first number of the cell: its digits, and whether a "+" came before them.
struct TDialled {
    std::string Digits;
    // Tells InternationalPhone that the country code is already there, so no Russian prefix is
    // rewritten.
    bool Plus = false;
};

std::optional<TDialled> firstNumber(std::string_view cell)
{
    TDialled number;
    std::size_t at = 0;
    // Skips a label before the number, as in "тел. 8 916 123-45-67".
    while (at < cell.size() && !isDigit(cell[at]) && cell[at] != '+')
        ++at;
    // Stops at the separator before a second number. A letter, or a "+" after the first digit,
    // refuses the whole cell. A no-break space is two bytes, so its second is stepped over inside
    // the loop.
    for (; at < cell.size(); ++at) {
        const char c = cell[at];
        if (isDigit(c))
            number.Digits += c;
        else if (c == '+' && number.Digits.empty())
            number.Plus = true;
        else if (c == ',' || c == ';' || c == '/')
            break; // the next number
        else if (!isPhonePunctuation(c) && !cell.substr(at).starts_with("\xC2\xA0"))
            return std::nullopt; // letters between digits: no phone number
        else if (c == '\xC2')
            ++at;
    }
    // A cell with no digits at all arrives here with Digits empty; the length check in
    // InternationalPhone turns it away.
    return number;
}

} // namespace

std::string InternationalPhone(std::string_view cell)
{
    const auto number = firstNumber(cell);
    if (!number)
        return {};
    std::string digits = number->Digits;
    // Without a "+" the Russian ways of dialling are undone: "8 916 123-45-67" and "916 123-45-67"
    // both become "79161234567", and "8 10 49 30 1234567" becomes "49301234567".
    if (!number->Plus) {
        if (digits.size() == 11 && digits[0] == '8')
            digits[0] = '7';
        else if (digits.size() == 10)
            digits = "7" + digits; // a Russian number without its country code
        else if (digits.size() > 11 && digits.starts_with("810"))
            digits.erase(0, 3); // dialled abroad from Russia
    }
    // Checked after the rewriting, so the limits apply to the international form. No country code
    // starts with 0.
    if (digits.size() < MinPhoneDigits + (number->Plus ? 0 : 1) || digits.size() > MaxPhoneDigits ||
        digits[0] == '0')
        return {};
    return digits;
}

std::string TelegramHandle(std::string_view cell)
{
    std::string_view text = cell;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '/'))
        text.remove_suffix(1);
    // The scheme must go first, as the prefixes below are looked for at the very start of the
    // text.
    for (const std::string_view prefix : {"https://", "http://"})
        if (text.starts_with(prefix))
            text.remove_prefix(prefix.size());
    for (const std::string_view prefix : {"www.t.me/", "t.me/", "telegram.me/", "@"})
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            break;
        }
    // The length is tested first, so front() is never called on an empty text. The cast is needed
    // because isalnum is undefined for negative values.
    const bool valid =
        text.size() >= 5 && text.size() <= 32 &&
        std::all_of(
            text.begin(), text.end(),
            [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }) &&
        !isDigit(text.front());
    return valid ? std::string(text) : std::string();
}
