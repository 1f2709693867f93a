// Case of Latin and Cyrillic letters: every letter, and bytes that are no letter or no UTF-8
// passed on as they are, an overlong two-byte form written short.
#include "RussianLetters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct CaseCase {
    std::string text;
    std::string lower;
    std::string upper;
    std::string capitalised;
};

void PrintTo(const CaseCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class LetterCase : public testing::TestWithParam<CaseCase>
{
};

TEST_P(LetterCase, ChangesLettersAlone)
{
    EXPECT_EQ(LowerCase(GetParam().text), GetParam().lower);
    EXPECT_EQ(UpperCase(GetParam().text), GetParam().upper);
    EXPECT_EQ(CapitalisedWord(GetParam().text), GetParam().capitalised);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LetterCase,
    testing::Values(
        CaseCase{"", "", "", ""}, CaseCase{"аННа", "анна", "АННА", "Анна"},
        CaseCase{"Mary-Ann 1", "mary-ann 1", "MARY-ANN 1", "Mary-ann 1"},
        // the whole alphabets, Ё and the other letters before А and after я
        CaseCase{"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "абвгдежзийклмнопрстуфхцчшщъыьэюя",
                 "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "Абвгдежзийклмнопрстуфхцчшщъыьэюя"},
        CaseCase{"ЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏ", "ѐёђѓєѕіїјљњћќѝўџ", "ЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏ", "Ѐёђѓєѕіїјљњћќѝўџ"},
        CaseCase{"ёЖ", "ёж", "ЁЖ", "Ёж"},
        // other two-byte letters, longer characters and bytes that are no UTF-8
        CaseCase{"ÄéѢ€", "ÄéѢ€", "ÄéѢ€", "ÄéѢ€"}, CaseCase{"\xD0", "\xD0", "\xD0", "\xD0"},
        CaseCase{"Я\xD0", "я\xD0", "Я\xD0", "Я\xD0"}, CaseCase{"\xD0Z", "\xD0z", "\xD0Z", "\xD0z"},
        CaseCase{"\x80Б", "\x80б", "\x80Б", "\x80б"},
        // an overlong "A", an overlong zero byte: one byte each
        CaseCase{"\xC1\x81б", "aб", "AБ", "Aб"},
        CaseCase{std::string("\xC0\x80") + "Я", std::string(1, '\0') + "я",
                 std::string(1, '\0') + "Я", std::string(1, '\0') + "я"}));

} // namespace
