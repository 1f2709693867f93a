// The fixed texts: line breaks, the missing final break and the partner-office links in reports.
#include "IncomeReport.h"
#include "ReportTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Checks the form of the fixed texts: how many lines each has, whether it ends in a line break,
// and that each break is a full CR LF pair. Two small helpers do the counting and the search for
// half breaks, and one table gives the expected figures for each text. The remaining tests look
// for the office links in short reports and for spellings that must stay as they are.
int lineCount(std::string_view text)
{
    int lines = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++lines;
    return lines;
}

// Finds a line feed without a carriage return before it, or a carriage return without a line feed
// after it. The first and last bytes are tested for a missing neighbour before that neighbour is
// read.
bool hasBareBreak(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ||
            (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            return true;
    return false;
}

TEST(ReportTexts, LineCountsAndFinalBreaks)
{
    struct Text {
        std::string_view text;
        int lines; // counted as lines of the template
        bool endsInBreak;
    };
    const Text texts[] = {
        {sGreetYou, 2, true},        {sGreetThou, 2, true},    {sPersonalThouFem, 8, true},
        {sPersonalThouMal, 8, true}, {sPersonalYou, 8, true},  {sGroupBonus, 6, true},
        {sLoyaltyBonus, 6, true},    {sUseForOrders, 2, true}, {sHint200Thou, 8, false},
        {sHint200You, 8, false},     {sGift200, 7, true},      {sHint500Thou, 8, false},
        {sHint500You, 8, false},     {sGift500, 6, true},      {sBelow25, 5, false},
        {sFrom25To50, 9, false},
    };
    for (const Text &t : texts) {
        // A text that ends in a break is counted with an empty line after it, which is taken off
        // here. A greeting with two breaks counts as 3 and is compared as 2.
        EXPECT_EQ(lineCount(t.text) - (t.endsInBreak ? 1 : 0), t.lines) << t.text;
        EXPECT_EQ(t.text.ends_with("\r\n"), t.endsInBreak) << t.text;
        EXPECT_FALSE(hasBareBreak(t.text)) << t.text;
    }
}

TEST(ReportTexts, ReportsBelowActivationLinkThePartnerOffice)
{
    const TFormatSettings russian{",", "\u00A0"};
    // The host macro is joined to its neighbours as adjacent string literals at compile time, so
    // it has to expand to a literal and not to a variable.
    EXPECT_TRUE(BuildReport({.PvText = "10"}, russian)
                    .ends_with("кабинета: https://" BRIMORA_OFFICE_HOST "/office/wiki/solmerit/"));
    EXPECT_NE(
        BuildReport({.PvText = "30"}, russian)
            .find("кабинета: https://" BRIMORA_OFFICE_HOST "/my/system_of_work/solmerit/\r\n"),
        std::string::npos);
    EXPECT_TRUE(sFrom25To50.ends_with("реферальные ссылки."));
}

TEST(ReportTexts, OddSpellingsKept)
{
    // The search compares bytes, so "ё" and "е" count as different and a text tidied from one to
    // the other fails here.
    EXPECT_NE(sBelow25.find("партнёроское"), std::string::npos);
    EXPECT_NE(sGift200.find("объёма"), std::string::npos);
}

} // namespace
