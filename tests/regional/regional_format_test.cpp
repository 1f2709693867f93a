// The decimal and grouping symbols the engine gets from a locale, or from the two symbols a
// platform reports.
#include "RegionalFormat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Checks that RegionalFormat turns a QLocale, or two symbols given as text, into a decimal and a
// grouping string in UTF-8. Each row type feeds its own parameterized suite, and its first field
// names the row both in failure messages, through PrintTo, and in the test names built by the
// lambda.
struct LocaleCase {
    const char *locale;
    std::string decimal;
    std::string grouping;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the type. Without it a failure would show the row as raw bytes.
void PrintTo(const LocaleCase &row, std::ostream *out)
{
    *out << row.locale;
}

class RegionalFormatOfLocale : public testing::TestWithParam<LocaleCase>
{
};

TEST_P(RegionalFormatOfLocale, TakesTheLocaleSymbols)
{
    const LocaleCase &row = GetParam();
    const TFormatSettings settings = RegionalFormat(QLocale(QString::fromLatin1(row.locale)));
    EXPECT_EQ(settings.DecimalSeparator, row.decimal);
    EXPECT_EQ(settings.ThousandSeparator, row.grouping);
}

// Test names may hold only letters, digits and underscores and must not repeat, so a locale
// written as "de-DE" would not do here.
INSTANTIATE_TEST_SUITE_P(
    Locales, RegionalFormatOfLocale,
    testing::Values(LocaleCase{"fr_FR", ",", "\u202F"}, // narrow no-break space
                    LocaleCase{"de_CH", ".", "\u2019"}, // right single quotation mark
                    LocaleCase{"ru_RU", ",", "\u00A0"}, // no-break space
                    LocaleCase{"de_DE", ",", "."}, LocaleCase{"C", ".", ","}),
    [](const testing::TestParamInfo<LocaleCase> &info) { return std::string(info.param.locale); });

struct SymbolCase {
    const char *name;
    QString decimalPoint;
    QString groupSeparator;
    std::string decimal;
    std::string grouping;
};

void PrintTo(const SymbolCase &row, std::ostream *out)
{
    *out << row.name;
}

class RegionalFormatOfSymbols : public testing::TestWithParam<SymbolCase>
{
};

TEST_P(RegionalFormatOfSymbols, KeepsOneCharacterOfEach)
{
    const SymbolCase &row = GetParam();
    const TFormatSettings settings = RegionalFormat(row.decimalPoint, row.groupSeparator);
    EXPECT_EQ(settings.DecimalSeparator, row.decimal);
    EXPECT_EQ(settings.ThousandSeparator, row.grouping);
}

// An empty decimal point becomes ".", while an empty grouping symbol stays empty. The last symbol
// takes two UTF-16 units, so keeping just the first QChar would leave half a character. The whole
// code point has to be kept and only the x dropped.
INSTANTIATE_TEST_SUITE_P(
    Symbols, RegionalFormatOfSymbols,
    testing::Values(
        SymbolCase{"EmptyGroupingMeansNoGrouping", QStringLiteral(","), QString(), ",", ""},
        SymbolCase{"EmptyDecimalPointFallsBackToPoint", QString(), QStringLiteral(" "), ".", " "},
        SymbolCase{"LongerSymbolsKeepTheirFirstCharacter", QStringLiteral(",-"),
                   QStringLiteral("'x"), ",", "'"},
        SymbolCase{"CharacterBeyondTheBasicPlaneStaysWhole", QStringLiteral("."),
                   QString::fromUtf8("\U0001D7D9x"), ".", "\U0001D7D9"}),
    [](const testing::TestParamInfo<SymbolCase> &info) { return std::string(info.param.name); });

} // namespace
