// The engine gives the same bytes whatever locale the C library is set to.
#include "IncomeReport.h"
#include "NumberRules.h"

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

namespace {

// Builds one list of reports and amounts twice, once with the C library in the "C" locale and once
// in ru_RU.UTF-8, and requires the two lists to match byte for byte. The lists are compared with
// each other, not with fixed texts, so a decimal mark taken from the process locale shows up as a
// difference. The locale belongs to the whole process, so the setlocale calls must surround the
// two runs in this order.
const TFormatSettings russian{",", "\u00A0"};

std::vector<std::string> sampleOutputs()
{
    std::vector<std::string> out;
    for (const char *pv : {"10", "30", "50.5", "120.75", "260", "750", "4000", "1e13", "12.5e1"}) {
        const ReportInputs in{
            .PvText = pv, .LoyaltyIndex = 2, .UnitPriceText = "1.5", .GiftPriceText = "2,25"};
        out.push_back(BuildReport(in, russian));
        out.push_back(BuildReport(in, TFormatSettings{".", ","}));
    }
    for (double value : {0.125, 2.675, 1234.5, 1.5e13, -0.005})
        out.push_back(FormatAmount(value, russian));
    // Reading and writing meet here: the typed 1.5 becomes 1500, which is large enough to need a
    // thousands mark.
    out.push_back(FormatAmount(ParseNumber("1.5", 0, russian) * 1000, russian));
    return out;
}

TEST(LocaleIndependence, RussianCLocaleChangesNothing)
{
#ifdef _WIN32
    GTEST_SKIP() << "names the glibc locale ru_RU.UTF-8, which the Windows C library does not know";
#endif
    std::setlocale(LC_ALL, "C");
    const auto underC = sampleOutputs();
    ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr)
        << "the ru_RU.UTF-8 locale must be installed (./dev test generates it)";
    const auto underRussian = sampleOutputs();
    // Set back before the checks, so that tests run later in this process do not start in the
    // Russian locale.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(underRussian, underC);
    EXPECT_EQ(ParseNumber("1.5", 0, TFormatSettings{".", ","}), 1.5);
}

} // namespace
