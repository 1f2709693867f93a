// Reading typed numbers and writing amounts, independent of the C library's locale.
#include "NumberRules.h"

#include "DecimalConversion.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A typed point stands for the decimal symbol; only the first one, so "1.2.3"
// still fails.
std::string pointAsDecimalSymbol(std::string_view text, const std::string &decimal)
{
    std::string result(text);
    const auto point = result.find('.');
    if (point != std::string::npos)
        result.replace(point, 1, decimal);
    return result;
}

struct NumberText {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    int exponent = 0;
};

// The whole text must be: [sign] digits [decimal digits] [E [sign] digits].
std::optional<NumberText> scanNumber(std::string_view text, std::string_view decimal)
{
    NumberText number;
    std::size_t i = 0;
    const auto digitsInto = [&](std::string &out) {
        while (i < text.size() && isDigit(text[i]))
            out += text[i++];
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number.negative = text[i++] == '-';
    digitsInto(number.integerDigits);
    bool hasDecimal = false;
    if (!decimal.empty() && text.substr(i).starts_with(decimal)) {
        hasDecimal = true;
        i += decimal.size();
        digitsInto(number.fractionDigits);
    }
    if (number.integerDigits.empty() && !hasDecimal)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        // Exponent digits are taken while the value stays below 500; one more
        // digit after that makes the text invalid (1e600 reads, 1e5000 does not).
        while (i < text.size() && isDigit(text[i])) {
            if (number.exponent >= 500)
                return std::nullopt;
            number.exponent = number.exponent * 10 + (text[i++] - '0');
        }
        if (negativeExponent)
            number.exponent = -number.exponent;
    }
    if (i != text.size())
        return std::nullopt;
    return number;
}

// The value is formed at a 64-bit significand first, then rounded to a double.
std::optional<double> numberValue(const NumberText &number)
{
    std::string digits = number.integerDigits + number.fractionDigits;
    int exponent = number.exponent - int(number.fractionDigits.size());
    const auto last = digits.find_last_not_of('0');
    if (last == std::string::npos)
        return number.negative ? -0.0 : 0.0;
    exponent += int(digits.size() - last - 1);
    digits.erase(last + 1);
    const auto first = digits.find_first_not_of('0');
    const auto magnitude = DecimalToExtended(std::string_view(digits).substr(first), exponent);
    if (!magnitude)
        return std::nullopt; // too large even for the extended format
    const double result = ToDouble(*magnitude);
    return number.negative ? -result : result;
}

// The magnitude as a digit string and the power of ten of its first digit.
using Digits = DecimalDigits;

void roundUpLastDigit(Digits &number)
{
    for (auto digit = number.digits.rbegin(); digit != number.digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    number.digits.insert(number.digits.begin(), '1');
    ++number.exponent;
}

// Cut after the second decimal or the twelfth significant digit, whichever
// comes first, rounding half up on the decimal digits.
Digits displayDigits(double magnitude)
{
    if (magnitude == 0)
        return {};
    Digits full = RoundedDigits(magnitude, 18);
    const int keep = std::min(full.exponent + 3, 12);
    if (keep < 0)
        return {};
    Digits kept{full.digits.substr(0, keep), full.exponent};
    if (full.digits[keep] >= '5')
        roundUpLastDigit(kept);
    if (kept.digits.find_first_not_of('0') == std::string::npos)
        return {};
    return kept;
}

std::string exponentForm(const Digits &number, const TFormatSettings &format)
{
    std::string text(1, number.digits[0]);
    std::string rest = number.digits.substr(1);
    rest.erase(rest.find_last_not_of('0') + 1);
    if (!rest.empty())
        text += format.DecimalSeparator + rest;
    std::string exponent = std::to_string(number.exponent);
    if (exponent.size() < 2)
        exponent.insert(0, "0");
    return text + "E" + exponent;
}

// Two decimals, of which a trailing zero goes, and both go when both are zero; the whole digits
// in groups of three. Appended to the sign in one string rather than put together from pieces.
void appendFixedForm(std::string &text, const Digits &number, const TFormatSettings &format)
{
    const auto digitAt = [&](int power) {
        const int index = number.exponent - power;
        return index >= 0 && index < int(number.digits.size()) ? number.digits[index] : '0';
    };
    for (int power = std::max(number.exponent, 0); power >= 0; --power) {
        text += digitAt(power);
        if (power > 0 && power % 3 == 0)
            text += format.ThousandSeparator;
    }
    const char tenths = digitAt(-1);
    const char hundredths = digitAt(-2);
    if (tenths == '0' && hundredths == '0')
        return;
    text += format.DecimalSeparator;
    text += tenths;
    if (hundredths != '0')
        text += hundredths;
}

} // namespace

std::string_view TrimControls(std::string_view text)
{
    // Every byte of a multi-byte UTF-8 character is above 0x7F, so trimming
    // bytes trims exactly the characters up to U+0020.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20)
        text.remove_suffix(1);
    return text;
}

double ParseNumber(std::string_view text, double fallback, const TFormatSettings &format)
{
    const std::string prepared = pointAsDecimalSymbol(TrimControls(text), format.DecimalSeparator);
    const auto number = scanNumber(prepared, format.DecimalSeparator);
    if (!number)
        return fallback;
    return numberValue(*number).value_or(fallback);
}

std::string FormatAmount(double value, const TFormatSettings &format)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    const Digits number = displayDigits(std::fabs(value));
    if (number.digits.empty())
        return "0";
    std::string text = value < 0 ? "-" : "";
    if (number.exponent >= 12)
        return text + exponentForm(number, format);
    appendFixedForm(text, number, format);
    return text;
}
