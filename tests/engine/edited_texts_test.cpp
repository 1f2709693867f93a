// Edited report texts: each text filled in only with its own section's values, wherever its
// placeholders stand, against reports written out by hand.
#include "IncomeReport.h"
#include "ReportTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const TFormatSettings plain{",", ""}; // no grouping, so the figures read as written below

// Short texts with every placeholder their sections know, so whole reports fit a line or two.
TReportTexts shortTexts()
{
    // Texts not replaced below keep their built-in wording, so a case that reaches another
    // section, such as a formal one, would have to expect that wording.
    TReportTexts texts = BuiltInReportTexts();
    texts[TTextId::GreetThou] = ", привет!\r\n";
    texts[TTextId::PersonalThouFem] =
        "Ты: %PV1% PV, база %PV2%, %PV3% у.е. по %PV5% = %PV4% %CUR%.\r\n";
    // %GB% gives a bare 6 and the second percent sign is typed text, while %BLP% in the loyalty
    // text brings its own sign, as in 5%.
    texts[TTextId::GroupBonus] =
        "Группа %GB%%: %PV1% PV, %GBS% у.е. = %GBC% %CUR%, всего %PV4% %CUR%.\r\n";
    texts[TTextId::LoyaltyBonus] =
        "Лояльность %BLP%: %PV1% PV, %BL1% по %PV3% = %PV4%, итого %PV5% %CUR%.\r\n";
    texts[TTextId::UseForOrders] = "Для заказов.\r\n";
    texts[TTextId::Hint200Thou] = "До 200: %PV8% + %PV9% = %PV10% %CUR%";
    texts[TTextId::Gift500] = "Подарки: %PV1% PV, %PV2% по %PV3% = %PV4%, итого %PV5% %CUR%.\r\n";
    return texts;
}

// 100 PV, loyalty tier 1, Оля: base 50, 20 units, 840 money; 5 loyalty bonuses, 210, 1050.
const ReportInputs olga100{.PvText = "100", .PartnerName = "Оля", .LoyaltyIndex = 1};
// The blank lines stand in none of the texts; BuildReport adds them. The hint's sums are 60 units
// × 42 = 2520 and 40 gifts × 42 = 1680.
const std::string olga100Report = "Оля, привет!\r\n"
                                  "Ты: 100 PV, база 50, 20 у.е. по 42 = 840 руб.\r\n"
                                  "\r\n"
                                  "Лояльность 5%: 100 PV, 5 по 42 = 210, итого 1050 руб.\r\n"
                                  "\r\n"
                                  "Для заказов.\r\n"
                                  "До 200: 2520 + 1680 = 4200 руб";
// 800 PV: base 750, 300 units, 12600; group 6 %, 48 units, 2016, 14616; 320 gifts, 13440, 28056.
const ReportInputs volume800{.PvText = "800"};
// There is no name, so no greeting; no loyalty tier is given, so no loyalty line; and above 500 PV
// no hint is left to show.
const std::string volume800Report = "Ты: 800 PV, база 750, 300 у.е. по 42 = 12600 руб.\r\n"
                                    "Группа 6%: 800 PV, 48 у.е. = 2016 руб, всего 14616 руб.\r\n"
                                    "Подарки: 800 PV, 320 по 42 = 13440, итого 28056 руб.\r\n"
                                    "\r\n"
                                    "Для заказов.\r\n";

// One edit to the short texts. The whole report is compared, so a change that leaks into another
// section shows too.
struct EditCase {
    const char *what;
    ReportInputs inputs;
    TTextId id;
    std::string text;     // what the text is edited to
    std::string expected; // the whole report
};

std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    // Only the first match is replaced, and from must occur: for a missing one find gives npos,
    // and replace throws std::out_of_range.
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The two reports above must stay defined before this table, since objects at namespace scope in
// one file are initialised from top to bottom. Up to 50 PV the edited text alone is the report,
// and its placeholders stay unfilled.
const EditCase editCases[] = {
    {"the short texts as they are", olga100, TTextId::UseForOrders, "Для заказов.\r\n",
     olga100Report},
    {"a placeholder of another section stays as typed", volume800, TTextId::PersonalThouFem,
     "Ты: %PV1% PV, %GBS% и %PV8% и %BLP%.\r\n",
     replaced(volume800Report, "Ты: 800 PV, база 750, 300 у.е. по 42 = 12600 руб.",
              "Ты: 800 PV, %GBS% и %PV8% и %BLP%.")},
    {"the group text takes no value of the personal one", volume800, TTextId::GroupBonus,
     "Группа: %PV2% %PV3% %PV5% %GBS%\r\n",
     replaced(volume800Report, "Группа 6%: 800 PV, 48 у.е. = 2016 руб, всего 14616 руб.",
              "Группа: %PV2% %PV3% %PV5% 48")},
    {"the note on orders knows no placeholder, not even the currency", volume800,
     TTextId::UseForOrders, "%CUR% %PV1%\r\n",
     replaced(volume800Report, "Для заказов.", "%CUR% %PV1%")},
    {"a placeholder twice is filled twice", volume800, TTextId::Gift500,
     "%PV2% и снова %PV2%, %PV5% %CUR% / %CUR%\r\n",
     replaced(volume800Report, "Подарки: 800 PV, 320 по 42 = 13440, итого 28056 руб.",
              "320 и снова 320, 28056 руб / руб")},
    {"the group percentage twice and the total twice", volume800, TTextId::GroupBonus,
     "%GB%% %GB%% %PV4% %PV4%\r\n",
     replaced(volume800Report, "Группа 6%: 800 PV, 48 у.е. = 2016 руб, всего 14616 руб.",
              "6% 6% 14616 14616")},
    {"a loyalty placeholder twice", olga100, TTextId::LoyaltyBonus, "%BL1%=%BL1% %BLP%%BLP%\r\n",
     replaced(olga100Report, "Лояльность 5%: 100 PV, 5 по 42 = 210, итого 1050 руб.", "5=5 5%5%")},
    {"an unknown placeholder stays", olga100, TTextId::Hint200Thou, "%ИМЯ% %PV7% %pv8% %PV8%",
     replaced(olga100Report, "До 200: 2520 + 1680 = 4200 руб", "%ИМЯ% %PV7% %pv8% 2520")},
    {"an empty text leaves its section out", volume800, TTextId::GroupBonus, "",
     replaced(volume800Report, "Группа 6%: 800 PV, 48 у.е. = 2016 руб, всего 14616 руб.\r\n", "")},
    {"an empty greeting", olga100, TTextId::GreetThou, "",
     replaced(olga100Report, "Оля, привет!\r\n", "Оля")},
    {"a text without any placeholder", olga100, TTextId::PersonalThouFem, "Привет!\r\n",
     replaced(olga100Report, "Ты: 100 PV, база 50, 20 у.е. по 42 = 840 руб.", "Привет!")},
    {"a greeting knows the personal section's placeholders", olga100, TTextId::GreetThou,
     " (%PV1% PV, %CUR%)!\r\n", replaced(olga100Report, ", привет!", " (100 PV, руб)!")},
    {"a text below 25 PV is shown as typed", ReportInputs{.PvText = "10"}, TTextId::Below25,
     "Мало: %PV1% %CUR%", "Мало: %PV1% %CUR%"},
    {"a text from 25 to 50 PV is shown as typed", ReportInputs{.PvText = "30"}, TTextId::From25To50,
     "", ""},
};

TEST(EditedTexts, EachTextIsFilledOnlyWithItsOwnValues)
{
    for (const EditCase &c : editCases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so one edit does not carry over into the next.
        TReportTexts texts = shortTexts();
        texts[c.id] = c.text;
        EXPECT_EQ(BuildReport(c.inputs, texts, plain), c.expected);
    }
}

TEST(EditedTexts, NameAndCurrencyStayTheirOwn)
{
    // The name is filled like the personal text; the currency goes in last and verbatim.
    ReportInputs inputs = volume800;
    // %PV1% becomes 800, %GBS% belongs to the group section and stays, and %CUR% gives way to the
    // currency text.
    inputs.PartnerName = "%PV1% %GBS% %CUR%";
    // This currency looks like a placeholder. Were it put in before the others, it would turn into
    // 12600 in the personal line and 14616 in the group line.
    inputs.CurrencyText = "%PV4%";
    TReportTexts texts = shortTexts();
    texts[TTextId::GreetThou] = ":\r\n";
    EXPECT_EQ(BuildReport(inputs, texts, plain),
              "800 %GBS% %PV4%:\r\n"
              "Ты: 800 PV, база 750, 300 у.е. по 42 = 12600 %PV4%.\r\n"
              "Группа 6%: 800 PV, 48 у.е. = 2016 %PV4%, всего 14616 %PV4%.\r\n"
              "Подарки: 800 PV, 320 по 42 = 13440, итого 28056 %PV4%.\r\n"
              "\r\n"
              "Для заказов.\r\n");
}

TEST(EditedTexts, BuiltInTextsAreTheDefault)
{
    for (const ReportInputs &inputs : {olga100, volume800, ReportInputs{.PvText = "260"}})
        EXPECT_EQ(BuildReport(inputs, BuiltInReportTexts(), plain), BuildReport(inputs, plain));
}

TEST(EditedTexts, UnknownPlaceholdersAreMarked)
{
    struct Case {
        TTextId id;
        std::string_view text;
        // Byte offsets as begin and end, the end not included: in "%PV1% %GBS% %PV8%" the unknown
        // ones cover 6 to 11 and 12 to 17.
        std::vector<std::pair<std::size_t, std::size_t>> unknown;
    };
    // Offsets count UTF-8 bytes, so %ИМЯ% is 8 long. A percent sign in plain text, such as 40%,
    // and an unclosed %PV1 are not reported, while %PV2% is found even right after %GBS%.
    const Case cases[] = {
        {TTextId::PersonalYou, "%PV1% %GBS% %PV8%", {{6, 11}, {12, 17}}},
        {TTextId::GroupBonus, "%GB%% и 40%, %GBS%%PV2%", {{19, 24}}},
        {TTextId::UseForOrders, "%CUR%", {{0, 5}}},
        {TTextId::Hint500You, "%ИМЯ%:%PV10%", {{0, 8}}},
        {TTextId::Hint500You, "от 10% до 20% и 5%-%PV9%", {}},
        {TTextId::Below25, "%PV1", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UnknownPlaceholders(c.id, c.text), c.unknown) << c.text;
    for (const TTextId id : AllTextIds())
        EXPECT_EQ(UnknownPlaceholders(id, BuiltInReportTexts()[id]).size(), 0u) << TextName(id);
}

TEST(EditedTexts, PlaceholderValuesAreWhatTheReportShows)
{
    const auto values = [](TTextId id, const ReportInputs &inputs) {
        return PlaceholderValues(id, inputs, plain);
    };
    using Values = std::vector<std::string>;
    // The values come in the order of PlaceholdersOf, here volume, base, units, money, price and
    // currency. The id picks the section, so the masculine text can be asked for with inputs whose
    // report uses the feminine one.
    EXPECT_EQ(values(TTextId::PersonalThouMal, olga100),
              (Values{"100", "50", "20", "840", "42", "руб"}));
    EXPECT_EQ(values(TTextId::LoyaltyBonus, olga100),
              (Values{"5%", "100", "5", "42", "210", "1050", "руб"}));
    EXPECT_EQ(values(TTextId::Hint200You, olga100), (Values{"2520", "1680", "4200", "руб"}));
    // These depend on the prices, not on the 100 PV given: 180 units × 42 = 7560, 200 gifts × 42 =
    // 8400, together 15960.
    EXPECT_EQ(values(TTextId::Hint500Thou, olga100), (Values{"7560", "8400", "15960", "руб"}));
    EXPECT_EQ(values(TTextId::GroupBonus, volume800),
              (Values{"6", "800", "48", "2016", "14616", "руб"}));
    EXPECT_EQ(values(TTextId::Gift500, volume800),
              (Values{"800", "320", "42", "13440", "28056", "руб"}));
    // Sections this report leaves out still show what their rules give for the volume.
    EXPECT_EQ(values(TTextId::GroupBonus, olga100), (Values{"0", "100", "0", "0", "840", "руб"}));
    // The 200 PV rate is applied though 800 PV earns the higher one: 20% of 800 is 160, × 42 =
    // 6720, and 14616 + 6720 = 21336.
    EXPECT_EQ(values(TTextId::Gift200, volume800),
              (Values{"800", "160", "42", "6720", "21336", "руб"}));
    EXPECT_TRUE(values(TTextId::UseForOrders, olga100).empty());
    // A volume that gives no report gives no figures: the values are empty, not "-50".
    for (const char *pv : {"", "abc", "0", "-5", "30", "50"})
        for (const TTextId id : {TTextId::PersonalThouFem, TTextId::GroupBonus,
                                 TTextId::LoyaltyBonus, TTextId::Gift200, TTextId::Hint500You}) {
            const std::vector<std::string> none = values(id, ReportInputs{.PvText = pv});
            // Even without figures there is one string for each placeholder, so a caller can still
            // pair the two by index.
            EXPECT_EQ(none, Values(PlaceholdersOf(id).size())) << pv << " " << TextName(id);
        }
    // Just above the 50 PV limit: 50,5 less 50 leaves 0,5, 40% of it is 0,2 units, and × 42 that
    // is 8,4.
    EXPECT_EQ(values(TTextId::PersonalYou, ReportInputs{.PvText = "50,5"}),
              (Values{"50,5", "0,5", "0,2", "8,4", "42", "руб"}));
    for (const TTextId id : AllTextIds())
        EXPECT_EQ(values(id, olga100).size(), PlaceholdersOf(id).size()) << TextName(id);
}

// The hints state what a partner would get at exactly 200 and 500 PV: their money figures must
// be what the personal and gift sections give there, at any prices.
TEST(EditedTexts, HintFiguresAreWhatTheRulesGiveAtTheirVolumes)
{
    // The gift price stays 3,3 in each round and differs from the unit price, so a hint using the
    // wrong one shows: 60 × 1,37 = 82,2, but 60 × 3,3 = 198.
    for (const char *price : {"42", "1,37", "0,01"}) {
        SCOPED_TRACE(price);
        const auto at = [price](const char *pv) {
            return ReportInputs{.PvText = pv, .UnitPriceText = price, .GiftPriceText = "3,3"};
        };
        const auto money = [](TTextId id, const ReportInputs &inputs, std::size_t index) {
            return PlaceholderValues(id, inputs, plain)[index];
        };
        // Positions in the order of PlaceholdersOf: money is the fourth value of the personal and
        // gift texts, and a hint begins with its personal and gift sums. Reordering a section's
        // placeholders means changing these.
        constexpr std::size_t personalMoney = 3, giftMoney = 3, hintPersonal = 0, hintGifts = 1;
        EXPECT_EQ(money(TTextId::Hint200You, at("60"), hintPersonal),
                  money(TTextId::PersonalYou, at("200"), personalMoney));
        EXPECT_EQ(money(TTextId::Hint200You, at("60"), hintGifts),
                  money(TTextId::Gift200, at("200"), giftMoney));
        EXPECT_EQ(money(TTextId::Hint500Thou, at("300"), hintPersonal),
                  money(TTextId::PersonalYou, at("500"), personalMoney));
        EXPECT_EQ(money(TTextId::Hint500Thou, at("300"), hintGifts),
                  money(TTextId::Gift500, at("500"), giftMoney));
    }
}

TEST(EditedTexts, NamesCaptionsAndLineEnds)
{
    for (const TTextId id : AllTextIds()) {
        // Name and id must convert both ways, so two texts sharing a name would fail here.
        EXPECT_EQ(TextByName(TextName(id)), id);
        EXPECT_FALSE(TextCaption(id).empty());
    }
    EXPECT_EQ(TextName(TTextId::GreetYou), "sGreetYou");
    EXPECT_EQ(TextName(TTextId::From25To50), "sFrom25To50");
    EXPECT_EQ(TextCaption(TTextId::GreetThou), "Приветствие на «ты»");
    // The lookup minds upper and lower case, and an unknown or empty name gives nullopt instead of
    // some default text.
    EXPECT_EQ(TextByName("sgreetyou"), std::nullopt);
    EXPECT_EQ(TextByName(""), std::nullopt);
    // A lone LF, a lone CR and a CR LF pair each become one CR LF; the existing pair is not
    // doubled, and the two LFs at the end stay two line ends.
    EXPECT_EQ(CrLfLineEnds("a\nb\r\nc\rd\n\n"), "a\r\nb\r\nc\r\nd\r\n\r\n");
}

} // namespace
