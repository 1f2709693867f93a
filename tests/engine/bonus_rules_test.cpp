// The rules' figures: the hints' figures worked out from the thresholds and rates, the texts
// that state them, and each placeholder's value the same on its button and in the report.
#include "BonusRules.h"
#include "FiguredText.h"
#include "HintFigures.h"
#include "IncomeReport.h"
#include "ReportTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The comma is the decimal mark and there is no thousands separator, so the expected strings need
// no grouping.
const TFormatSettings plain{",", ""};

// A zero, the largest 32-bit signed int and one name twice in a row: here a wrong length or offset
// for a spelled figure would show.
constexpr std::string_view pattern = "{tier} PV: {none}, {big}; {tier}{tier}";
constexpr std::array<TNamedFigure, 3> figures{{{"tier", 25}, {"none", 0}, {"big", 2147483647}}};

} // namespace

TEST(BonusRules, HintFiguresAreWorkedOutFromTheRules)
{
    // By hand: 200 PV less 50 is a base of 150, 40% of it is 60 units, and 20% of 200 is 40 gifts.
    // For 500 PV the base is 450, giving 180 units, and 40% of 500 is 200 gifts.
    static_assert(FirstGiftTierHint.Units == 60 && FirstGiftTierHint.Gifts == 40);
    static_assert(DoubleGiftTierHint.Units == 180 && DoubleGiftTierHint.Gifts == 200);
    EXPECT_EQ(FirstGiftTierHint.Base, 150);
    EXPECT_EQ(DoubleGiftTierHint.Base, 450);
    const TReportTexts &texts = BuiltInReportTexts();
    for (const TTextId id : {TTextId::Hint200Thou, TTextId::Hint200You}) {
        EXPECT_NE(texts[id].find("200 PV - 50 PV = 150 PV, умножаем на 40%, получаем 60 у.е."),
                  std::string::npos);
        EXPECT_NE(texts[id].find("Подарочные бонусы: 200 PV * 20% = 40 (это"), std::string::npos);
    }
    for (const TTextId id : {TTextId::Hint500Thou, TTextId::Hint500You}) {
        EXPECT_NE(texts[id].find("500 PV - 50 PV = 450 PV, умножаем на 40%, получаем 180 у.е."),
                  std::string::npos);
        EXPECT_NE(texts[id].find("Подарочные бонусы: 500 PV * 40% = 200 (это"), std::string::npos);
    }
    EXPECT_EQ(TextCaption(TTextId::Hint500You), "Совет дозаказать до 500 PV на «Вы»");
    EXPECT_EQ(TextCaption(TTextId::From25To50), "От 25 до 50 PV");
}

TEST(BonusRules, FiguredTextSpellsEachFigureWhereItsNameStands)
{
    // Checked while compiling, so a wrong figure stops the build. The adjoining {tier}{tier} must
    // give 2525, with nothing between.
    static_assert(TFiguredText<pattern, figures>::Text == "25 PV: 0, 2147483647; 2525");
}

// The editor's button shows a placeholder's value; the report must fill in that very value.
TEST(BonusRules, EachPlaceholderFillsTheReportWithItsButtonsValue)
{
    // The two prices differ, so a value worked out with the wrong one is visible.
    const auto at = [](const char *pv, bool informal, bool female, int loyalty) {
        return ReportInputs{.PvText = pv,
                            .PartnerName = "Оля",
                            .Informal = informal,
                            .Female = female,
                            .LoyaltyIndex = loyalty,
                            .CurrencyText = "₽",
                            .UnitPriceText = "1,37",
                            .GiftPriceText = "3,3"};
    };
    // The inputs must bring their text into the report: a group bonus needs 750 PV or more, a hint
    // a volume short of its target. If the text is left out, the search for '<' below fails.
    const struct {
        TTextId id;
        ReportInputs inputs; // a report that holds the text
    } cases[] = {
        {TTextId::GreetYou, at("100", false, true, 0)},
        {TTextId::GreetThou, at("100", true, true, 0)},
        {TTextId::PersonalThouFem, at("100,5", true, true, 0)},
        {TTextId::PersonalThouMal, at("100", true, false, 0)},
        {TTextId::PersonalYou, at("100", false, false, 0)},
        {TTextId::GroupBonus, at("1600", true, true, 0)},
        {TTextId::LoyaltyBonus, at("150", true, true, 3)},
        {TTextId::Hint200Thou, at("75", true, true, 0)},
        {TTextId::Hint200You, at("75", false, true, 0)},
        {TTextId::Gift200, at("333,3", true, true, 0)},
        {TTextId::Hint500Thou, at("250", true, true, 0)},
        {TTextId::Hint500You, at("250", false, true, 0)},
        {TTextId::Gift500, at("777,7", true, true, 0)},
    };
    for (const auto &c : cases) {
        const std::vector<TPlaceholder> placeholders = PlaceholdersOf(c.id);
        const std::vector<std::string> values = PlaceholderValues(c.id, c.inputs, plain);
        // The loop indexes values by the placeholders' positions, so the sizes must match first;
        // ASSERT leaves the whole test on a mismatch.
        ASSERT_EQ(values.size(), placeholders.size()) << TextName(c.id);
        for (std::size_t i = 0; i < placeholders.size(); ++i) {
            TReportTexts texts{}; // every other text empty, so the report is this one value
            texts[c.id] = "<" + std::string(placeholders[i].Word) + ">";
            const std::string report = BuildReport(c.inputs, texts, plain);
            // The partner name still stands before an empty greeting, so the value is cut out
            // between the brackets: in Оля<100>, with two bytes a letter, '<' is at 6 and '>' at
            // 10, leaving 3 characters.
            const std::size_t open = report.find('<');
            ASSERT_NE(open, std::string::npos) << TextName(c.id);
            EXPECT_EQ(report.substr(open + 1, report.find('>') - open - 1), values[i])
                << TextName(c.id) << " " << placeholders[i].Word;
            EXPECT_FALSE(values[i].empty()) << TextName(c.id) << " " << placeholders[i].Word;
        }
    }
}

TEST(BonusRules, ThresholdsDecideTheSections)
{
    // The threshold itself belongs to the higher rate: 749.99 PV gives nothing, 750 gives 6%.
    EXPECT_EQ(GroupPercentAt(749.99), 0);
    EXPECT_EQ(GroupPercentAt(750), 6);
    EXPECT_EQ(GroupPercentAt(2500), 18);
    EXPECT_EQ(GroupPercentAt(1e300), 24);
    EXPECT_EQ(LoyaltyPercentOf(4), 20);
    // A loyalty index outside the tiers, on either side, gives 0 and so no bonus.
    EXPECT_EQ(LoyaltyPercentOf(5), 0);
    EXPECT_EQ(LoyaltyPercentOf(-1), 0);
}
