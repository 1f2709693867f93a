// Bonus rules and report assembly: whole texts where the case is about text, key lines where it is
// about numbers.
#include "ExpectedReports.h"
#include "IncomeReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

namespace {

// Feeds typed inputs to the report builder and checks the text that comes back, from the short
// answers for small or unusable volumes to full reports with bonuses, hints and totals. Whole
// texts are compared with stored ones; where only the figures matter, a table lists lines that
// must and must not occur. Inputs that a test leaves out keep the defaults of the input struct, so
// many expected sums rest on a price of 42. The last part checks the loyalty choice preset from a
// volume.
const TFormatSettings russian{",", "\u00A0"};
// Two bytes in UTF-8, neither of them a blank or a control character, which is why trimming the
// name does not remove it.
const std::string nbsp = "\u00A0";

// Sets the volume alone; price, currency, address and sex come from the defaults of ReportInputs,
// so changing a default changes what many tests here expect.
ReportInputs volume(const std::string &pv)
{
    return {.PvText = pv};
}

std::string report(const ReportInputs &in)
{
    return BuildReport(in, russian);
}

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// A macro and not a function, so that a failure names the line of the test that used it. The text
// argument is evaluated again for the message when the check fails, so it should have no side
// effects.
#define EXPECT_HAS(text, part)                                                                     \
    EXPECT_TRUE(contains(text, part)) << "missing: " << (part) << "\nin:\n" << (text)
#define EXPECT_LACKS(text, part)                                                                   \
    EXPECT_FALSE(contains(text, part)) << "unexpected: " << (part) << "\nin:\n" << (text)

TEST(Report, UnusableVolumeAsksForACorrectOne)
{
    // The list mixes texts that are no number with numbers that are not above zero. "-0" and
    // "-1e400" do parse, to minus zero and minus infinity, and must still end in the same answer.
    for (const char *pv : {"0", "-5", "", "abc", "-0", "  ", "-1e400"})
        EXPECT_EQ(report(volume(pv)), expected::enterCorrectPv) << pv;
}

TEST(Report, BelowActivationGivesTheFixedTexts)
{
    EXPECT_EQ(report(volume("10")), expected::below25);
    EXPECT_EQ(report(volume("24.9")), expected::below25);
    // Both 25 and 50 belong to this text. Only above 50 does a full report start, because bonuses
    // are counted on the part of the volume beyond 50.
    EXPECT_EQ(report(volume("25")), expected::from25To50);
    EXPECT_EQ(report(volume("30")), expected::from25To50);
    EXPECT_EQ(report(volume("50")), expected::from25To50);
    // No placeholder or currency work is done on them.
    EXPECT_EQ(report({.PvText = "30", .PartnerName = "Анна", .CurrencyText = "EUR"}),
              expected::from25To50);
}

TEST(Report, TwoHundredSixtyPv)
{
    EXPECT_EQ(report(volume("260")), expected::report260);
}

TEST(Report, NameGreetingLoyaltyAndHint)
{
    ReportInputs in{.PvText = "100",
                    .PartnerName = "Анна",
                    .LoyaltyIndex = 1,
                    .UnitPriceText = "5",
                    .GiftPriceText = "5"};
    EXPECT_EQ(report(in), expected::report100Anna);

    in.PartnerName = " \tАнна\r\n";
    EXPECT_EQ(report(in), expected::report100Anna) << "blanks and control characters are trimmed";

    in.PartnerName = "";
    const std::string noName = report(in);
    EXPECT_TRUE(noName.starts_with("В этом периоде ты заказала продукции на 100 PV"));
    // The size is in bytes, as is the position substr expects, so the cut falls exactly after the
    // greeting although its letters take two bytes each.
    EXPECT_EQ(noName, expected::report100Anna.substr(std::string("Анна, привет!\r\n\r\n").size()));
}

TEST(Report, NoBreakSpaceAroundNameStays)
{
    // The space must survive in front of the name, unlike the tab and line break trimmed in the
    // test above.
    EXPECT_TRUE(report({.PvText = "100", .PartnerName = nbsp + "Анна"})
                    .starts_with(nbsp + "Анна, привет!\r\n\r\n"));
}

TEST(Report, SexAndAddress)
{
    ReportInputs in{.PvText = "100", .PartnerName = "Иван", .Female = false};
    const std::string male = report(in);
    EXPECT_TRUE(
        male.starts_with("Иван, привет!\r\n\r\nВ этом периоде ты заказал продукции на 100 PV"));
    EXPECT_HAS(male, "Если ты дозакажешь");

    in.Informal = false;
    const std::string formalMale = report(in);
    EXPECT_TRUE(formalMale.starts_with("Иван, здравствуйте!\r\n\r\nВ этом периоде Вы разместили "
                                       "заказов на 100 PV, что очень неплохо!\r\n"
                                       "Можно рассчитать бонусы, которые Вы получите.\r\n"));
    EXPECT_HAS(formalMale, "Если Вы дозакажете");
    in.Female = true;
    // Only the sex differs between the two reports, so equal texts show that the formal wording
    // has no feminine variant.
    EXPECT_EQ(report(in), formalMale) << "the formal address ignores the sex";

    in.PvText = "260";
    EXPECT_HAS(report(in), "Если Вы дозакажете продукции до этого объема");
}

// One volume and loyalty choice with the fragments its report must hold and those it must lack.
// The absent list matters as much as the present one, since it shows at which volume a section
// stops appearing.
struct Figures {
    const char *pv;
    int loyalty;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

void PrintTo(const Figures &f, std::ostream *os)
{
    *os << f.pv << " PV, loyalty " << f.loyalty;
}

class ReportFigures : public testing::TestWithParam<Figures>
{
};

TEST_P(ReportFigures, ShowsTheBonusesOfTheVolume)
{
    // The loyalty index is passed as given, without the preset, so a case can combine a volume
    // with a choice the preset would not make, such as 750 PV with index 3.
    const std::string text = report({.PvText = GetParam().pv, .LoyaltyIndex = GetParam().loyalty});
    for (const auto &line : GetParam().present)
        EXPECT_HAS(text, line);
    for (const auto &line : GetParam().absent)
        EXPECT_LACKS(text, line);
}

const std::string loyalty = "*БОНУС ЛОЯЛЬНОСТИ*";
const std::string group = "*ГРУППОВОЙ БОНУС*";
const std::string gift = "*ПОДАРОЧНЫЕ БОНУСЫ*";
// These two hints follow the volume: below 200 the first appears, from 200 to just under 500 the
// second, and from 500 on neither.
const std::string hint200 = "в 200 PV начисляются также";
const std::string hint500 = "в 500 PV начисляются подарочные";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportFigures,
    testing::Values(
        Figures{"50.5",
                0,
                {"= 0,5 PV\r\n", "0,5 PV * 40% = 0,2 у.е.", "*Получается 8,4 руб.*", hint200},
                {gift, loyalty}},
        Figures{"199.99",
                2,
                {loyalty, "Коэффициент начисления: 10%.", "= 199,99 PV * 10% = 20.", hint200,
                 "(это 2\u00A0520 руб)", "(это 1\u00A0680 руб)", "получится 4\u00A0200 руб,"},
                {gift}},
        Figures{"200",
                2,
                {"*Получается 2\u00A0520 руб.*", "200 PV * 20% = 40.", "Получаем 1\u00A0680 руб.",
                 "*ИТОГО выходит 4\u00A0200 руб.*", hint500, "(это 7\u00A0560 руб)",
                 "(это 8\u00A0400 руб)", "получится 15\u00A0960 руб,"},
                {loyalty, hint200}},
        Figures{
            "500",
            0,
            {"500 PV * 40% = 200.", "Получаем 8\u00A0400 руб.", "*ИТОГО выходит 15\u00A0960 руб.*"},
            {hint500, hint200, group}},
        Figures{"749.99", 0, {gift}, {group}},
        Figures{"750",
                3,
                {"Процент бонуса для этого объема: 6%\r\n",
                 "Сумма группового бонуса = 750 PV * 6% = 45 у.е., в деньгах: 1\u00A0890 руб.",
                 "*Получается 11\u00A0760 руб.*", "ВНУТРЕННИЙ СЧЕТ: 13\u00A0650 руб*",
                 "750 PV * 40% = 300.", "Получаем 12\u00A0600 руб.",
                 "*ИТОГО выходит 26\u00A0250 руб.*"},
                {loyalty, hint500}},
        Figures{"1500", 0, {"объема: 12%", "* 12% ="}, {}},
        Figures{"2500", 0, {"объема: 18%", "* 18% ="}, {}},
        Figures{"4000",
                0,
                {"объема: 24%", "4\u00A0000 PV * 24% = 960 у.е., в деньгах: 40\u00A0320 руб."},
                {}},
        Figures{"100", 0, {hint200}, {loyalty}},
        Figures{"100", 4, {"Коэффициент начисления: 20%.", "100 PV * 20% = 20."}, {}},
        Figures{"100", 5, {}, {loyalty}}, Figures{"100", -1, {}, {loyalty}}));

TEST(Report, ReportAboveFiftyAndBelowFiveHundredEndsWithTheHint)
{
    for (const char *pv : {"51", "120", "260", "499.99"})
        EXPECT_TRUE(report(volume(pv)).ends_with("это заметно больше, чем сейчас!*")) << pv;
    // From 500 PV on there is no higher gift level to hint at, so the report ends with the gift
    // section and its closing line breaks.
    EXPECT_TRUE(report(volume("500")).ends_with("будущих заказов.\r\n\r\n"));
}

TEST(Report, CurrencyIsPutInVerbatimAndLast)
{
    ReportInputs in{.PvText = "260", .CurrencyText = ""};
    const std::string empty = report(in);
    // The currency is not trimmed or replaced by a default when empty: the blank before it stays,
    // and the full stop follows directly.
    EXPECT_HAS(empty, "Один у.е. равен 42 .\r\n");
    EXPECT_LACKS(empty, "%CUR%");

    in.CurrencyText = " %PV1% €";
    // The currency goes in after the other placeholders are filled, so text in it that looks like
    // one is left as typed. Putting it in earlier would turn %PV1% into the volume.
    EXPECT_HAS(report(in), "Один у.е. равен 42  %PV1% €.\r\n");
}

TEST(Report, PricesFallBackToFortyTwo)
{
    ReportInputs in{.PvText = "260", .UnitPriceText = "abc", .GiftPriceText = ""};
    EXPECT_EQ(report(in), expected::report260);
    // One price is typed with a point and the other with a comma, and both are read. With 260 PV,
    // 210 x 40% = 84 units at 1.5 make 126, and 260 x 20% = 52 units at 2.5 make 130.
    in.UnitPriceText = "1.5";
    in.GiftPriceText = "2,5";
    const std::string text = report(in);
    EXPECT_HAS(text, "Один у.е. равен 1,5 руб.\r\n*Получается 126 руб.*");
    EXPECT_HAS(text, "Каждый бонус равен 2,5 руб. Получаем 130 руб.");
}

TEST(Report, HalfCentsFollowTheExactProduct)
{
    // 0.4 x 551.05 x 0.25 is a hair below 55.105 with the volume as typed; a
    // product rounded to a double on the way would show 55,11.
    const std::string text =
        report({.PvText = "551,05", .UnitPriceText = "0,25", .GiftPriceText = "0,25"});
    // The same trap on the part above 50: 501.05 x 0.4 x 0.25 is 50.105, again a half cent that
    // has to come out as 50,1 and not 50,11.
    EXPECT_HAS(text, "*Получается 50,1 руб.*");
    EXPECT_HAS(text, "Каждый бонус равен 0,25 руб. Получаем 55,1 руб.");
}

TEST(Report, NameHoldingPlaceholdersIsFilledLikeTheTemplate)
{
    // The name is already in the text when the placeholders are filled, so a name spelled like
    // them receives their values, unlike the currency, which comes last.
    ReportInputs in{.PvText = "100", .PartnerName = "%PV1% %CUR%"};
    EXPECT_TRUE(report(in).starts_with("100 руб, привет!"));

    // A placeholder of another section stays in the name as typed, and that section still gets
    // its own value.
    in.PvText = "750";
    in.PartnerName = "%GBS% %GBC%";
    const std::string text = report(in);
    EXPECT_TRUE(text.starts_with("%GBS% %GBC%, привет!"));
    EXPECT_HAS(text, "= 45 у.е., в деньгах: 1\u00A0890 руб.");
}

TEST(Report, InfiniteVolumeStillGivesAText)
{
    // "1e400" reads as infinity, which is above every limit, so a full report is built instead of
    // the request for a correct volume.
    const std::string text = report(volume("1e400"));
    EXPECT_HAS(text, "на INF PV");
    EXPECT_FALSE(text.empty());
}

TEST(Report, FinishedReportsHoldNoPlaceholder)
{
    // Matches a percent sign, capital Latin letters, optional digits and a closing percent sign.
    // Ordinary rates such as "40%" have no letters between the signs and do not match.
    const std::regex placeholder("%[A-Z]+[0-9]*%");
    for (const char *pv :
         {"51", "100", "199.99", "200", "260", "500", "750", "1500", "2500", "4000", "1e12"})
        for (int index = 0; index <= 4; ++index)
            for (bool informal : {true, false}) {
                // Eleven volumes, five loyalty indexes and two forms of address give 110 reports.
                // The name is a plain one, since a name that itself holds a placeholder may keep
                // it in the finished text.
                const ReportInputs in{.PvText = pv,
                                      .PartnerName = "Оля",
                                      .Informal = informal,
                                      .LoyaltyIndex = index};
                EXPECT_FALSE(std::regex_search(report(in), placeholder)) << pv << " " << index;
            }
}

TEST(Report, EnglishFormatWritesPointsAndCommas)
{
    const std::string text =
        BuildReport({.PvText = "260.5", .UnitPriceText = "1.5"}, TFormatSettings{".", ","});
    EXPECT_HAS(text, "на 260.5 PV");
    EXPECT_HAS(text, "= 210.5 PV");
    // 260.5 x 20% = 52.1 gift units at the default 42 make 2188.2; the unit price of 1.5 given
    // above applies to the other bonus only.
    EXPECT_HAS(text, "Получаем 2,188.2 руб.");
}

struct PresetCase {
    double pv;
    LoyaltyPreset preset;
};

void PrintTo(const PresetCase &c, std::ostream *os)
{
    *os << c.pv << " PV";
}

class LoyaltySelector : public testing::TestWithParam<PresetCase>
{
};

TEST_P(LoyaltySelector, IsPresetFromTheVolume)
{
    const LoyaltyPreset preset = PresetLoyalty(GetParam().pv);
    // The fields are compared one by one, so a failure tells whether the index or the lock is
    // wrong.
    EXPECT_EQ(preset.Index, GetParam().preset.Index);
    EXPECT_EQ(preset.Locked, GetParam().preset.Locked);
}

const double inf = std::numeric_limits<double>::infinity();
constexpr LoyaltyPreset none{.Index = 0, .Locked = false};
constexpr LoyaltyPreset firstTier{.Index = 1, .Locked = false};
// Expected from 200 up and also for NaN. NaN compares false with any limit, so turning a
// comparison in the preset round can change that case while the ordinary volumes still pass.
constexpr LoyaltyPreset locked{.Index = 0, .Locked = true};

// Both limits belong to the range above them; an empty or unusable volume reads as 0.
INSTANTIATE_TEST_SUITE_P(Volumes, LoyaltySelector,
                         testing::Values(PresetCase{-inf, none}, PresetCase{-300, none},
                                         PresetCase{0, none}, PresetCase{24.99, none},
                                         PresetCase{25, firstTier}, PresetCase{120, firstTier},
                                         PresetCase{199.99, firstTier}, PresetCase{200, locked},
                                         PresetCase{260, locked}, PresetCase{inf, locked},
                                         PresetCase{std::nan(""), locked}));

} // namespace
