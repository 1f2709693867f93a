// The real brimora-report binary: what it prints, in which format, and how it refuses bad usage.
#include "ExpectedReports.h"
#include "IncomeReport.h"
#include "ReportRun.h"

#include <gtest/gtest.h>

namespace {

// The reports are compared as a C.UTF-8 environment gives them, unless a row names a locale.
ProgramRun runReportUnder(const QStringList &arguments,
                          const QString &lcAll = QStringLiteral("C.UTF-8"))
{
    // runReport puts this value into both LC_ALL and LANG of the child's environment, so the
    // locale of the machine running the tests does not decide the number format there.
    return runReport(arguments, std::optional(lcAll));
}

// A decimal comma and a no-break space between digit groups. The space is written as an escape
// because in an editor it looks like a plain one, which would not match.
const TFormatSettings russian{",", "\u00A0"};

TEST(ReportBinary, PrintsTheRussianReport)
{
    const ProgramRun run = runReportUnder({"--pv=260", "--locale=ru_RU"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, expected::report260);
    EXPECT_EQ(run.err, "");
}

TEST(ReportBinary, EveryOptionReachesTheReport)
{
    struct Case {
        QStringList arguments;
        ReportInputs inputs;
    };
    // Options are given in both forms, "--pv 100" and "--pv=-5". Fields a row leaves out keep the
    // defaults of ReportInputs, so a row also checks that an option not given changes nothing. The
    // space in " €" belongs to the value and must arrive with it.
    const Case cases[] = {
        {{"--pv", "100", "--name=Анна", "--loyalty", "1", "--unit-price=5", "--gift-price", "5"},
         {.PvText = "100",
          .PartnerName = "Анна",
          .LoyaltyIndex = 1,
          .UnitPriceText = "5",
          .GiftPriceText = "5"}},
        {{"--pv=-5", "--formal", "--male", "--currency= €"},
         {.PvText = "-5",
          .PartnerName = {},
          .Informal = false,
          .Female = false,
          .CurrencyText = " €"}},
        {{"--pv", "750,5", "--formal", "--male", "--currency", " €", "--name=", "--unit-price=5",
          "--gift-price=5"},
         {.PvText = "750,5",
          .PartnerName = {},
          .Informal = false,
          .Female = false,
          .CurrencyText = " €",
          .UnitPriceText = "5",
          .GiftPriceText = "5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The expected text comes from BuildReport linked into this test, so this compares how the
        // options are passed on, not the wording.
        EXPECT_EQ(runReportUnder(c.arguments + QStringList{"--locale=ru_RU"}).out,
                  BuildReport(c.inputs, russian));
    }
    // Ties the first row to a fixed text; a change in BuildReport would otherwise alter both sides
    // of the comparison above alike.
    EXPECT_EQ(BuildReport(cases[0].inputs, russian), expected::report100Anna);
}

// Windows takes the regional format from the user's settings, never from LC_ALL.
#ifdef _WIN32
#define SKIP_ON_WINDOWS_GLIBC_LOCALE()                                                             \
    GTEST_SKIP() << "names a glibc locale in LC_ALL, which Windows does not read"
#else
// Expands to nothing here. On Windows GTEST_SKIP returns from the test body, so the macro has to
// stand before the first run.
#define SKIP_ON_WINDOWS_GLIBC_LOCALE()
#endif

TEST(ReportBinary, DefaultsAreTheWindowsDefaults)
{
    // With no volume given the program prints the request for a correct one instead of a report.
    EXPECT_EQ(runReportUnder({"--locale=ru_RU"}).out, expected::enterCorrectPv);
}

TEST(ReportBinary, RegionalFormatOfTheEnvironmentIsTheDefault)
{
    SKIP_ON_WINDOWS_GLIBC_LOCALE();
    // No --locale here, so the Russian symbols can come from the environment alone.
    const ProgramRun run = runReportUnder({"--pv=260"}, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(run.out, expected::report260) << "the environment's regional format is Russian";
}

TEST(ReportBinary, LocalesGiveTheirSymbols)
{
    struct Case {
        QString locale;
        std::string amount;
    };
    // The amount is above a thousand and has a fraction, so it shows both symbols: 2188.2 is
    // "2,188.2" for en_US and "2.188,2" for de_DE. The inputs keep their decimal point in each
    // row, de_DE included.
    for (const Case &c :
         {Case{"ru_RU", "Получаем 2\u00A0188,2 руб."}, Case{"en_US", "Получаем 2,188.2 руб."},
          Case{"de_DE", "Получаем 2.188,2 руб."}, Case{"C", "Получаем 2,188.2 руб."}}) {
        const ProgramRun run =
            runReportUnder({"--pv=260.5", "--unit-price=1.5", "--locale=" + c.locale});
        EXPECT_NE(run.out.find(c.amount), std::string::npos) << c.locale.toStdString() << "\n"
                                                             << run.out;
    }
}

TEST(ReportBinary, SameBytesUnderTheRussianCLocale)
{
    SKIP_ON_WINDOWS_GLIBC_LOCALE();
    const QStringList arguments{"--pv=1234.5", "--loyalty=2", "--unit-price=1.5",
                                "--gift-price=2,25", "--locale=ru_RU"};
    // Both runs name the same --locale, so LC_ALL must make no difference, even with a point in
    // one number and a comma in another.
    const ProgramRun underC = runReportUnder(arguments, QStringLiteral("C"));
    const ProgramRun underRussian = runReportUnder(arguments, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(underC.exitCode, 0);
    EXPECT_EQ(underRussian.out, underC.out);
    // Two equal but empty outputs would pass the comparison above; 1234.5 has to appear as "1
    // 234,5 PV".
    EXPECT_NE(underC.out.find("1\u00A0234,5 PV"), std::string::npos) << underC.out;
}

TEST(ReportBinary, BadUsageExitsTwoWithUsageOnStandardError)
{
    // Unknown options, missing values, text that is no whole number, a stray argument, a value
    // given to a flag, an unknown locale, and tiers out of range, the last too large for a 64-bit
    // integer.
    const QStringList bad[] = {{"--pvv=1"},       {"--pv"},
                               {"--loyalty=abc"}, {"--loyalty="},
                               {"--loyalty=1.5"}, {"260"},
                               {"--male=yes"},    {"--locale=nowhere"},
                               {"--loyalty=5"},   {"--loyalty", "99999999999999999999"}};
    for (const QStringList &arguments : bad) {
        const ProgramRun run = runReportUnder(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        // Usage must not reach standard output, where a script would take it for the report.
        EXPECT_EQ(run.out, "") << arguments.join(' ').toStdString();
        EXPECT_NE(run.err.find("Использование: brimora-report"), std::string::npos);
    }
    // The message quotes the whole argument, value included.
    EXPECT_NE(runReportUnder({"--pvv=1"}).err.find("неизвестный параметр «--pvv=1»"),
              std::string::npos);
}

TEST(ReportBinary, HelpAndVersion)
{
    const ProgramRun help = runReportUnder({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Help that was asked for goes to standard output with exit code 0, unlike the usage shown
    // after an error.
    EXPECT_NE(help.out.find("--unit-price=ТЕКСТ"), std::string::npos);
    const ProgramRun version = runReportUnder({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("brimora-report ")) << version.out;
}

} // namespace
