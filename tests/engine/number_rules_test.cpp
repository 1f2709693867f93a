// Reading typed numbers and writing amounts under Russian, English, German and C formats.
#include "NumberRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks the two directions of number handling against tables of cases: typed text to a double,
// where unusable text gives the caller's fallback, and a double to its short written form. Each
// table is fed to one parameterised test, first for the Russian format and then for others, whose
// cases also carry the format to use. The doubles read are compared exactly, so a result one
// rounding step away fails. The formats are constants shared by all cases and must outlive them.
const TFormatSettings russian{",", "\u00A0"};
const TFormatSettings english{".", ","};
// The grouping mark here is the point, which reading also accepts as a decimal mark. Typed "1.000"
// therefore reads as 1, while a written 1234567.89 does get its points as "1.234.567,89".
const TFormatSettings german{",", "."};
const TFormatSettings noGrouping{",", ""};
const TFormatSettings defaultFormat{};

constexpr double d = -777; // a fallback no valid text produces
const double inf = std::numeric_limits<double>::infinity();

struct ParseCase {
    const char *text;
    double expected;
};

// GoogleTest finds this overload through the argument's type and uses it to name the case in
// failure output; without it the struct would be printed as raw bytes.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class ParseRussian : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseRussian, GivesValueOrFallback)
{
    EXPECT_EQ(ParseNumber(GetParam().text, d, russian), GetParam().expected);
}

// Between a number and the fallback lie several edges. An exponent mark with no digits after it is
// dropped, so "1e+" is 1. A value too large for a double still reads as infinity up to an edge
// between 1.1e4932 and 1.2e4932, and beyond that gives the fallback. The value decides, not the
// exponent as typed: "0e4999" is 0, and the leading zeros of "1e0000000003" do no harm.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseRussian,
    testing::Values(
        // trimming: only U+0020 and below
        ParseCase{" 12 ", 12}, ParseCase{"\t12\r\n", 12}, ParseCase{"   ", d}, ParseCase{"", d},
        ParseCase{"\u00A012", d}, ParseCase{"12\u00A0", d},
        // decimal mark: comma, or the first point in its place
        ParseCase{"12.5", 12.5}, ParseCase{"12,5", 12.5}, ParseCase{"12.50", 12.5},
        ParseCase{".5", 0.5}, ParseCase{",5", 0.5}, ParseCase{"12.", 12}, ParseCase{"1.234", 1.234},
        ParseCase{"1.2.3", d}, ParseCase{"1,2.3", d}, ParseCase{",", 0}, ParseCase{".", 0},
        // no grouping accepted
        ParseCase{"1 000", d}, ParseCase{"1\u00A0000", d},
        // exponent
        ParseCase{"1e3", 1000}, ParseCase{"1E3", 1000}, ParseCase{"1e-3", 0.001},
        ParseCase{"1.5e2", 150}, ParseCase{"1e", 1}, ParseCase{"1e+", 1}, ParseCase{"e5", d},
        ParseCase{"1e600", inf}, ParseCase{"1e5000", d}, ParseCase{"1e0000000003", 1000},
        ParseCase{"1e4999", d}, ParseCase{"0e4999", 0}, ParseCase{"1e-4999", 0},
        ParseCase{"1e400", inf}, ParseCase{"-1e400", -inf}, ParseCase{"1.1e4932", inf},
        ParseCase{"1.2e4932", d}, ParseCase{"1e-400", 0},
        // signs and the rest
        ParseCase{"-5", -5}, ParseCase{"+5", 5}, ParseCase{"- 5", d}, ParseCase{"-", d},
        ParseCase{"+", d}, ParseCase{"007", 7}, ParseCase{"12abc", d}, ParseCase{"0x10", d},
        ParseCase{"inf", d}, ParseCase{"nan", d}, ParseCase{"١٢", d}, ParseCase{"12 руб", d},
        ParseCase{"0.1", 0.1}, ParseCase{"260", 260}));

TEST(ParseNumber, MinusZeroIsNegativeZero)
{
    const double value = ParseNumber("-0", d, russian);
    EXPECT_EQ(value, 0);
    // Minus zero compares equal to 0, so the check above would pass with the sign lost; only the
    // sign bit tells the two apart.
    EXPECT_TRUE(std::signbit(value));
}

TEST(ParseNumber, ManyDigitsRoundOnce)
{
    // 0.1 written out to 60 digits rounds to the same double as "0.1".
    EXPECT_EQ(
        ParseNumber("0.100000000000000000000000000000000000000000000000000000000000", d, russian),
        0.1);
    // Four hundred nines are about 1e400, beyond the range of a double, yet with the exponent the
    // value is just under 1 and rounds to 1.0. Turning the digits into a double before applying
    // the exponent would run into infinity.
    EXPECT_EQ(ParseNumber(std::string(400, '9') + "e-400", d, russian), 1.0);
}

// The format field is a label for failure output; the settings field is what the number is read
// with, so the two have to be kept in step by hand.
struct FormatParseCase {
    const char *format;
    // Held by reference, so a case has to name one of the constants above; a temporary would be
    // gone by the time the test runs.
    const TFormatSettings &settings;
    const char *text;
    double expected;
};

void PrintTo(const FormatParseCase &c, std::ostream *os)
{
    *os << c.format << " \"" << c.text << '"';
}

class ParseOtherFormats : public testing::TestWithParam<FormatParseCase>
{
};

TEST_P(ParseOtherFormats, GivesValueOrFallback)
{
    EXPECT_EQ(ParseNumber(GetParam().text, d, GetParam().settings), GetParam().expected);
}

// English reads the point but no comma; German reads like Russian. A default-made format is
// the English one, so nothing needs setting up before a number is read.
INSTANTIATE_TEST_SUITE_P(Cases, ParseOtherFormats,
                         testing::Values(FormatParseCase{"English", english, "12", 12},
                                         FormatParseCase{"English", english, "1e3", 1000},
                                         FormatParseCase{"English", english, "12.5", 12.5},
                                         FormatParseCase{"English", english, "0.5", 0.5},
                                         FormatParseCase{"English", english, "12,5", d},
                                         FormatParseCase{"English", english, "1,000", d},
                                         FormatParseCase{"English", english, "1.2.3", d},
                                         FormatParseCase{"German", german, "12,5", 12.5},
                                         FormatParseCase{"German", german, "12.5", 12.5},
                                         FormatParseCase{"German", german, "1.000", 1},
                                         FormatParseCase{"German", german, "1.000,5", d},
                                         FormatParseCase{"default", defaultFormat, "1234.5",
                                                         1234.5}));

struct FormatCase {
    double value;
    const char *expected;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.value;
}

class FormatRussian : public testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatRussian, WritesShortForm)
{
    EXPECT_EQ(FormatAmount(GetParam().value, russian), GetParam().expected);
}

// Rounding to two decimals follows the stored double: 0.125 is an exact half and goes away from
// zero to "0,13", while 2.675 is stored slightly below and gives "2,67". At most twelve
// significant digits are written, so 12345678901.25 keeps one decimal. 999999999999.5 rounds up to
// a thirteenth digit and so switches to "1E12". A negative value that rounds to nothing loses its
// minus, as -0.004 does.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatRussian,
    testing::Values(
        FormatCase{0, "0"}, FormatCase{-0.0, "0"}, FormatCase{0.5, "0,5"}, FormatCase{10, "10"},
        FormatCase{12, "12"}, FormatCase{12.5, "12,5"}, FormatCase{12.05, "12,05"},
        FormatCase{100.1, "100,1"}, FormatCase{150, "150"}, FormatCase{1234.5, "1\u00A0234,5"},
        FormatCase{1e6, "1\u00A0000\u00A0000"}, FormatCase{-12.5, "-12,5"}, FormatCase{-0.004, "0"},
        FormatCase{-0.005, "-0,01"}, FormatCase{0.001, "0"}, FormatCase{0.005, "0,01"},
        FormatCase{0.125, "0,13"}, FormatCase{-0.125, "-0,13"}, FormatCase{2.675, "2,67"},
        FormatCase{1.005, "1"}, FormatCase{0.995, "0,99"}, FormatCase{99.995, "100"},
        FormatCase{0.375, "0,38"}, FormatCase{-2.5, "-2,5"}, FormatCase{999.999, "1\u00A0000"},
        FormatCase{12345678901.25, "12\u00A0345\u00A0678\u00A0901,3"},
        FormatCase{123456789012.5, "123\u00A0456\u00A0789\u00A0013"},
        FormatCase{999999999999.5, "1E12"}, FormatCase{1e12, "1E12"}, FormatCase{1.5e13, "1,5E13"},
        FormatCase{-1.5e13, "-1,5E13"}, FormatCase{123456789012345678.0, "1,23456789012E17"},
        FormatCase{1e20, "1E20"}, FormatCase{1e100, "1E100"}, FormatCase{1e300, "1E300"},
        FormatCase{std::numeric_limits<double>::max(), "1,79769313486E308"},
        FormatCase{std::numeric_limits<double>::denorm_min(), "0"}, FormatCase{inf, "INF"},
        FormatCase{-inf, "-INF"}, FormatCase{std::nan(""), "NAN"}, FormatCase{84, "84"},
        FormatCase{5712, "5\u00A0712"}, FormatCase{0.1 + 0.2, "0,3"}, FormatCase{1.1, "1,1"},
        FormatCase{100, "100"}, FormatCase{1000.1, "1\u00A0000,1"}));

struct FormatWriteCase {
    const char *format;
    // A reference for the same reason as in the reading cases: the format must outlive the
    // parameter list.
    const TFormatSettings &settings;
    double value;
    const char *expected;
};

void PrintTo(const FormatWriteCase &c, std::ostream *os)
{
    *os << c.format << " " << c.value;
}

class FormatOtherFormats : public testing::TestWithParam<FormatWriteCase>
{
};

TEST_P(FormatOtherFormats, WritesShortForm)
{
    EXPECT_EQ(FormatAmount(GetParam().value, GetParam().settings), GetParam().expected);
}

// An empty thousands mark leaves the digits unbroken, and the exponent form takes its decimal mark
// from the format too: 1.5e13 is "1.5E13" in English and "1,5E13" in Russian.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatOtherFormats,
    testing::Values(FormatWriteCase{"English", english, 1234.5, "1,234.5"},
                    FormatWriteCase{"English", english, 12, "12"},
                    FormatWriteCase{"English", english, 0.5, "0.5"},
                    FormatWriteCase{"English", english, 1.5e13, "1.5E13"},
                    FormatWriteCase{"German", german, 1234567.89, "1.234.567,89"},
                    FormatWriteCase{"no grouping", noGrouping, 1234567.89, "1234567,89"},
                    FormatWriteCase{"default", defaultFormat, 1234.5, "1,234.5"}));

} // namespace
