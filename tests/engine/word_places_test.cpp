// Filling placeholder words: in one pass where that is taken, the same text as replacing each
// word in turn wherever it then stands, however words, values and the text around them run
// into each other.
#include "IncomeReport.h"
#include "NumberRules.h"
#include "ReportFigures.h"
#include "ReportPlaceholders.h"
#include "WordPlaces.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Fillings = std::vector<std::pair<std::string, std::string>>;

// Each word in turn, replaced in place wherever it stands, the search going on after the value.
std::string filledWordAfterWord(std::string text, const Fillings &fillings)
{
    for (const auto &[word, value] : fillings)
        for (auto at = text.find(word); at != std::string::npos;
             at = text.find(word, at + value.size()))
            text.replace(at, word.size(), value);
    return text;
}

struct PlacesCase {
    const char *text;
    Fillings fillings;
    bool atOnce; // whether one pass is taken
};

void PrintTo(const PlacesCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class FillsAtOnce : public testing::TestWithParam<PlacesCase>
{
};

TEST_P(FillsAtOnce, AsWordAfterWordWhereTaken)
{
    const PlacesCase &c = GetParam();
    std::vector<std::string_view> words;
    std::vector<std::string> values;
    for (const auto &[word, value] : c.fillings) {
        words.push_back(word);
        values.push_back(value);
    }
    const TWordPlaces places(c.text, words);
    for (std::size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(places.Holds(i), std::string_view(c.text).find(words[i]) != std::string::npos)
            << words[i];
    ASSERT_EQ(places.FillsAtOnce(values), c.atOnce);
    if (c.atOnce) {
        std::string filled = "before ";
        places.AppendFilled(filled, values);
        EXPECT_EQ(filled, "before " + filledWordAfterWord(c.text, c.fillings));
    }
}

const Fillings personal{{"%PV1%", "260"}, {"%PV2%", "210"}, {"%PV3%", "31,5"}, {"%CUR%", "руб."}};
const Fillings loyalty{{"%BLP%", "5%"}, {"%PV1%", "40"}, {"%BL1%", "2"}, {"%CUR%", "руб."}};

INSTANTIATE_TEST_SUITE_P(
    Cases, FillsAtOnce,
    testing::Values(
        PlacesCase{"", personal, true}, PlacesCase{"без знаков", personal, true},
        PlacesCase{"%", personal, true}, PlacesCase{"%%%%", personal, true},
        PlacesCase{"%PV1", personal, true}, PlacesCase{"%PV1%", personal, true},
        PlacesCase{"Объем %PV1% PV, база %PV2% PV * 10% = %PV3% у.е. %CUR%.", personal, true},
        PlacesCase{"%PV1% и %PV1%, 100%", personal, true},
        // words sharing a sign: filling one first destroys the other
        PlacesCase{"%PV1%PV2%PV3%", personal, false},
        PlacesCase{"%PV1%GB%", {{"%GB%", "10"}, {"%PV1%", "260"}}, false},
        // a value and the text around it could make a later word; with no sign on one side
        // nothing can be made
        PlacesCase{"%PV%PV8%0%", {{"%PV8%", "1"}, {"%PV10%", "999"}}, false},
        PlacesCase{"%PV1%%PV1%", personal, true}, PlacesCase{"%X% %PV1%", {{"%PV1%", "260"}}, true},
        PlacesCase{"%X%PV1%", {{"%PV1%", "260"}}, true},
        PlacesCase{"%X%PV1%Y%", {{"%PV1%", "260"}}, false},
        PlacesCase{"%X%%PV1%%", {{"%PV1%", "260"}}, false},
        // values with signs: closed off by the text beside them, or not
        PlacesCase{"Коэффициент: %BLP%. %PV1% PV * %BLP% = %BL1%.", loyalty, true},
        PlacesCase{"%BLP%BL1%", loyalty, false}, PlacesCase{"%BLP%PV1%", loyalty, false},
        PlacesCase{"%BL%BLP%1%", {{"%BLP%", "%"}, {"%BL1%", "x"}}, false},
        PlacesCase{"%BLP%: %BL1%", {{"%BLP%", "5%PV1%"}, {"%PV1%", "40"}}, false},
        PlacesCase{"%BLP%: %BL1%", {{"%BLP%", "5% PV1 %"}, {"%PV1%", "40"}}, true},
        // a value holding its own word or another's, which word after word fills or not
        PlacesCase{"%A% и %A%", {{"%A%", "%A%%A%"}}, false},
        PlacesCase{"%A% и %B%", {{"%A%", "%B%"}, {"%B%", "b"}}, false},
        PlacesCase{"%A% и %B%", {{"%A%", "% B%"}, {"%B%", "b"}}, true},
        // words not written as words: filled word after word
        PlacesCase{"%ИМЯ% %PV1%", {{"%ИМЯ%", "Анна"}, {"%PV1%", "%ИМЯ%"}}, false},
        PlacesCase{"%pv1% %PV1%", {{"%pv1%", "x"}, {"%PV1%", "260"}}, false},
        // UTF-8 around the words, a currency with signs put in last
        PlacesCase{
            "Итого: %PV1%\u00A0%CUR%.", {{"%PV1%", "1\u00A0234,5"}, {"%CUR%", "%PV1% ₽"}}, false},
        PlacesCase{
            "Итого: %PV1%\u00A0%CUR%.", {{"%PV1%", "1\u00A0234,5"}, {"%CUR%", "₽ %"}}, true}));

// The report's own filling, through every section, against word after word with the values
// PlaceholderValues gives for the same inputs.
struct SectionCase {
    TTextId id;
    const char *pv;
    int loyalty;
};

class SectionFilling : public testing::TestWithParam<SectionCase>
{
};

TEST_P(SectionFilling, AsWordAfterWord)
{
    const TFormatSettings format{",", "\u00A0"};
    ReportInputs inputs;
    inputs.PvText = GetParam().pv;
    inputs.LoyaltyIndex = GetParam().loyalty;
    inputs.CurrencyText = "%PV1% руб.%";
    const double pv = ParseNumber(inputs.PvText, 0, format);
    const TReportFigures figures = FiguresOf(inputs, format, pv);
    Fillings fillings;
    const std::vector<std::string> values = PlaceholderValues(GetParam().id, inputs, format);
    const std::vector<TPlaceholder> words = PlaceholdersOf(GetParam().id);
    for (std::size_t i = 0; i < words.size(); ++i)
        fillings.emplace_back(words[i].Word, values[i]);
    const std::string all = [&] {
        std::string text;
        for (const auto &filling : fillings)
            text += filling.first;
        return text;
    }();
    const std::vector<std::string> texts{
        BuiltInReportTexts()[GetParam().id],
        "%PV1% %PV2% %PV3% %PV4% %PV5% %PV8% %PV9% %PV10% %GB%% %GBS% %GBC% %BLP% %BL1% %CUR%",
        all,
        "%PV%PV8%0% %PV1%GB% %BLP%PV1% %GB%%PV1%% %CUR%CUR%",
        "%%PV1%% %PV11% %PV1%%PV1%",
    };
    for (const std::string &text : texts) {
        std::string report = "before ";
        AppendWithPlaceholdersFilled(report, text, GetParam().id, figures);
        EXPECT_EQ(report, "before " + filledWordAfterWord(text, fillings)) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionFilling,
                         testing::Values(SectionCase{TTextId::PersonalYou, "260", 0},
                                         SectionCase{TTextId::GreetThou, "75,5", 0},
                                         SectionCase{TTextId::GroupBonus, "760", 0},
                                         SectionCase{TTextId::LoyaltyBonus, "120,5", 2},
                                         SectionCase{TTextId::Gift200, "260", 0},
                                         SectionCase{TTextId::Gift500, "4100", 0},
                                         SectionCase{TTextId::Hint200You, "120", 0},
                                         SectionCase{TTextId::Hint500Thou, "260", 0},
                                         SectionCase{TTextId::UseForOrders, "260", 0}));

} // namespace
