// Reading the command line: both option forms, values that look like options, loyalty tiers.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandLine, BothFormsAndDashValues)
{
    // "--currency" takes the next argument whatever it looks like, so "--formal" becomes the
    // currency and Informal stays true, while "--male" after it is read as a flag again.
    const CommandLine c =
        ParseCommandLine({"--pv", "-5", "--name=", "--currency", "--formal", "--male"});
    ASSERT_EQ(c.action, CommandLine::Action::Report);
    EXPECT_EQ(c.inputs.PvText, "-5");
    EXPECT_EQ(c.inputs.PartnerName, "");
    EXPECT_EQ(c.inputs.CurrencyText, "--formal") << "a separate value is taken as it stands";
    EXPECT_FALSE(c.inputs.Female);
    EXPECT_TRUE(c.inputs.Informal);
    // The first "=" ends the option's name; later ones belong to the value.
    EXPECT_EQ(ParseCommandLine({"--name=a=b"}).inputs.PartnerName, "a=b");
}

TEST(CommandLine, LoyaltyTakesATierFromZeroToFour)
{
    struct Case {
        const char *text;
        int index;
    };
    // A sign and leading zeros are accepted and the digits are read as decimal, so "004" is 4 and
    // "-0" is 0.
    for (const Case &c : {Case{"0", 0}, Case{"4", 4}, Case{"+2", 2}, Case{"-0", 0}, Case{"004", 4},
                          Case{"00", 0}}) {
        const CommandLine line = ParseCommandLine({std::string("--loyalty=") + c.text});
        EXPECT_EQ(line.action, CommandLine::Action::Report) << c.text;
        EXPECT_EQ(line.inputs.LoyaltyIndex, c.index) << c.text;
    }
    struct Refused {
        const char *text;
        const char *reason;
    };
    // Two reasons are kept apart. Digits too many for an integer are still a number, so they are
    // out of range rather than "not a whole number"; "007" is 7 and so above 4. A leading space is
    // refused, though strtol would skip it.
    for (const Refused &r :
         {Refused{"", "не целое число"}, Refused{"x", "не целое число"},
          Refused{"1.5", "не целое число"}, Refused{" 1", "не целое число"},
          Refused{"1e2", "не целое число"}, Refused{"+", "не целое число"},
          Refused{"-", "не целое число"}, Refused{"5", "вне диапазона 0-4"},
          Refused{"-3", "вне диапазона 0-4"}, Refused{"007", "вне диапазона 0-4"},
          Refused{"10", "вне диапазона 0-4"}, Refused{"99999999999999999999", "вне диапазона 0-4"},
          Refused{"-99999999999", "вне диапазона 0-4"}}) {
        const CommandLine line = ParseCommandLine({std::string("--loyalty=") + r.text});
        EXPECT_EQ(line.action, CommandLine::Action::Error) << r.text;
        EXPECT_EQ(line.error,
                  std::string("«") + r.text + "» для параметра «--loyalty» " + r.reason);
    }
}

TEST(CommandLine, TextThatIsNotUtf8IsRefused)
{
    // A byte UTF-8 does not use, an overlong form, a surrogate, a code point above U+10FFFF, and a
    // lead byte without its continuation.
    for (const std::string bad : {"\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xD0"}) {
        const CommandLine line = ParseCommandLine({"--pv=1", "--name=" + bad});
        EXPECT_EQ(line.action, CommandLine::Action::Error);
        // Arguments are counted from 1 without the program's name, so "--name=" is the second.
        EXPECT_EQ(line.error, "аргумент 2 не в кодировке UTF-8");
    }
    // Valid sequences of one to four bytes pass.
    EXPECT_EQ(ParseCommandLine({"--name=Анна €𝄞"}).action, CommandLine::Action::Report);
    // A value in the argument after its option is checked as one after "=".
    for (const char *option : {"--pv", "--name", "--currency", "--unit-price", "--gift-price",
                               "--locale", "--loyalty", "--texts"}) {
        // The option is argument 2 and its value argument 3. For "--loyalty" too the encoding is
        // reported, not a bad number.
        const CommandLine line = ParseCommandLine({"--pv=1", option, "\xFF\xFE"});
        EXPECT_EQ(line.action, CommandLine::Action::Error) << option;
        EXPECT_EQ(line.error, "аргумент 3 не в кодировке UTF-8") << option;
    }
}

TEST(CommandLine, TextsOptions)
{
    const CommandLine both = ParseCommandLine({"--texts", "наши.ini", "--print-texts"});
    EXPECT_EQ(both.action, CommandLine::Action::PrintTexts);
    EXPECT_EQ(both.textsPath, "наши.ini");
    EXPECT_EQ(ParseCommandLine({"--texts=a=b.ini"}).textsPath, "a=b.ini");
    // No path is nullopt, which differs from an empty one.
    EXPECT_EQ(ParseCommandLine({"--pv=1"}).textsPath, std::nullopt);
    // A flag refuses a value, and an option that needs one refuses to go without.
    EXPECT_EQ(ParseCommandLine({"--print-texts=yes"}).action, CommandLine::Action::Error);
    EXPECT_EQ(ParseCommandLine({"--texts"}).action, CommandLine::Action::Error);
}

TEST(CommandLine, LastOfOpposingFlagsWins)
{
    // Flags apply in the order given, so a script can append one to override an earlier choice.
    EXPECT_FALSE(ParseCommandLine({"--informal", "--formal"}).inputs.Informal);
    EXPECT_TRUE(ParseCommandLine({"--male", "--female"}).inputs.Female);
}

} // namespace
