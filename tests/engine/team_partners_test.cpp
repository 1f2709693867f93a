// A team table's partners: names and the sex they tell, phone numbers, the columns found, every
// row's inputs and message, and the messengers' links.
#include "MessengerLinks.h"
#include "PartnerNames.h"
#include "PhoneNumbers.h"
#include "TeamColumns.h"
#include "TeamCorrections.h"
#include "TeamRound.h"
#include "TeamTable.h"
#include "TeamValues.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Follows a team table from raw cells to finished messages. Small readers are checked first:
// names, phone numbers, Telegram handles, volumes, sex, address and loyalty. Then come the search
// for columns and the round itself, where each row becomes a partner with report inputs or with a
// reason why it has none. Columns have to be found before rows are read, and corrections made by
// hand are applied to the partners after that. The last test turns a message into messenger links.
const TFormatSettings russian{",", "\u00A0"};
const TFormatSettings english{".", ","};

TEST(PartnerNames, GreetingNameAndSexFromTheFullName)
{
    struct Case {
        std::string full;
        std::string informal;
        std::string formal;
        TSexGuess sex;
    };
    // Where there is a patronymic, the first name is the word right before it, whichever end the
    // surname stands at; one surname here itself ends like a patronymic. The formal greeting adds
    // the patronymic and is otherwise the same as the informal one. Men's names ending in "а" or
    // "я" are listed because the ending alone would tell the wrong sex, and short names used for
    // both sexes must stay Unknown.
    const Case cases[] = {
        {"Иванова Анна Петровна", "Анна", "Анна Петровна", TSexGuess::Female},
        {"Анна Петровна Иванова", "Анна", "Анна Петровна", TSexGuess::Female},
        {"  ПЕТРОВ   иван  СЕРГЕЕВИЧ ", "Иван", "Иван Сергеевич", TSexGuess::Male},
        {"Бабич Лука Ильич", "Лука", "Лука Ильич", TSexGuess::Male},
        {"Лука Ильич Бабич", "Лука", "Лука Ильич", TSexGuess::Male},
        {"Римская-Корсакова Ольга Никитична", "Ольга", "Ольга Никитична", TSexGuess::Female},
        {"Салтыкова-Щедрина Мария Ивановна", "Мария", "Мария Ивановна", TSexGuess::Female},
        {"Мамина-Сибирячка Вера", "Вера", "Вера", TSexGuess::Female},
        {"Наталья Кузнецова", "Наталья", "Наталья", TSexGuess::Female},
        {"Кузнецова Наталья", "Наталья", "Наталья", TSexGuess::Female},
        {"Ирина Лапина", "Ирина", "Ирина", TSexGuess::Female},
        {"Ткаченко Никита", "Никита", "Никита", TSexGuess::Male},
        {"Илья Муромец", "Илья", "Илья", TSexGuess::Male},
        {"Смирнов Кузьма", "Кузьма", "Кузьма", TSexGuess::Male},
        {"Фома Петров", "Фома", "Фома", TSexGuess::Male},
        {"Савва Морозов", "Савва", "Савва", TSexGuess::Male},
        {"Данила Багров", "Данила", "Данила", TSexGuess::Male},
        {"Сидоров Миша", "Миша", "Миша", TSexGuess::Male},
        {"Орлова Любовь", "Любовь", "Любовь", TSexGuess::Female},
        {"Игорь Орлов", "Игорь", "Игорь", TSexGuess::Male},
        {"Саша Белых", "Саша", "Саша", TSexGuess::Unknown},
        {"Женя", "Женя", "Женя", TSexGuess::Unknown},
        {"анна", "анна", "анна", TSexGuess::Female},
        {"Anna Smith", "Anna", "Anna", TSexGuess::Unknown},
        {"", "", "", TSexGuess::Unknown},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GreetingName(c.full, true), c.informal) << c.full;
        EXPECT_EQ(GreetingName(c.full, false), c.formal) << c.full;
        EXPECT_EQ(GuessSex(c.full), c.sex) << c.full;
    }
    const TPartnerName split = SplitPartnerName("Иванова Анна Петровна");
    EXPECT_EQ(split.Surname, "Иванова");
    EXPECT_EQ(split.FirstName, "Анна");
    EXPECT_EQ(split.Patronymic, "Петровна");
}

TEST(PhoneNumbers, InternationalDigitsForTheMessenger)
{
    struct Case {
        std::string cell;
        std::string digits;
    };
    // A leading 8 before ten digits becomes 7, and ten bare digits get a 7 in front. After 8 10
    // the country code follows, so those digits go: 8 10 380 50 123 4567 gives 380501234567. Of
    // two numbers in a cell the first is taken. Seven digits alone, or a number a spreadsheet has
    // turned into exponent form, give an empty text and not a guess.
    const Case cases[] = {
        {"8 (900) 123-45-67", "79001234567"},
        {"+7 (900) 123-45-67", "79001234567"},
        {"8-900-123-45-67", "79001234567"},
        {"89001234567", "79001234567"},
        {"79001234567", "79001234567"},
        {"900 123 45 67", "79001234567"},
        {"+7\u00A0900\u00A01234567", "79001234567"},
        {"+380 50 123 4567", "380501234567"},
        {"8 10 380 50 123 4567", "380501234567"},
        {"тел. 8 900 123-45-67, 8 901 000-00-00", "79001234567"},
        {"+49 30 1234567", "49301234567"},
        {"123-45-67", ""},
        {"8 900 abc 45 67", ""},
        {"", ""},
        {"7,9E+10", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InternationalPhone(c.cell), c.digits) << c.cell;

    // A handle is accepted bare, after @ or as a link, and its capitals are kept. Three letters
    // are too few, and a handle may not begin with a digit or hold Cyrillic letters.
    const std::pair<std::string, std::string> handles[] = {
        {"@anna_ivanova", "anna_ivanova"},
        {"https://t.me/anna_ivanova/", "anna_ivanova"},
        {"t.me/Anna1984", "Anna1984"},
        {" anna_ivanova ", "anna_ivanova"},
        {"@ann", ""},
        {"анна", ""},
        {"@1anna", ""},
    };
    for (const auto &[cell, handle] : handles)
        EXPECT_EQ(TelegramHandle(cell), handle) << cell;
}

TEST(TeamValues, CellsReadAsPeopleFillThemIn)
{
    EXPECT_EQ(VolumeOfCell(" 120,5 ", russian), "120,5");
    EXPECT_EQ(VolumeOfCell("120.5", russian), "120.5");
    // The result is text that ParseNumber will read later and which accepts no grouping, so the
    // no-break space has to go here.
    EXPECT_EQ(VolumeOfCell("1\u00A0250,5", russian), "1250,5");
    EXPECT_EQ(VolumeOfCell("120,5", english), "120.5");
    // With an English format this could mean one and a half or fifteen hundred, so nothing is
    // returned, whereas "120,5" above can only be a decimal comma.
    EXPECT_EQ(VolumeOfCell("1,500", english), std::nullopt);
    EXPECT_EQ(VolumeOfCell("сто", russian), std::nullopt);
    EXPECT_EQ(VolumeOfCell("", russian), std::nullopt);

    // The results are optionals, where true stands for female. An empty one is not equal to false,
    // so an unrecognised cell cannot pass as male.
    EXPECT_EQ(SexOfCell("Ж"), true);
    EXPECT_EQ(SexOfCell("жен."), true);
    EXPECT_EQ(SexOfCell("Мужской"), false);
    EXPECT_EQ(SexOfCell("M"), false);
    EXPECT_EQ(SexOfCell("?"), std::nullopt);
    // True means the informal address. A plain yes does not say which form is meant and is left
    // unread.
    EXPECT_EQ(InformalOfCell("на «ты»"), true);
    EXPECT_EQ(InformalOfCell("На Вы"), false);
    EXPECT_EQ(InformalOfCell("вы"), false);
    EXPECT_EQ(InformalOfCell("да"), std::nullopt);

    // A plain number counts periods: 1 to 3 give tier 1, 4 to 6 tier 2, 7 to 9 tier 3, and 10 or
    // more tier 4. With a percent sign it is the rate itself, and only 5, 10, 15 and 20 exist. So
    // "5" would be tier 2, but "5%" is tier 1.
    const std::pair<std::string, std::optional<int>> tiers[] = {
        {"0", 0},
        {"1", 1},
        {"3", 1},
        {"4", 2},
        {"6", 2},
        {"7", 3},
        {"9", 3},
        {"10", 4},
        {"25", 4},
        {"5%", 1},
        {"10 %", 2},
        {"15%", 3},
        {"20%", 4},
        {"1000000", 4},
        {"7%", std::nullopt},
        {"0%", std::nullopt},
        {"-1", std::nullopt},
        {"2,5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[cell, tier] : tiers)
        EXPECT_EQ(LoyaltyOfCell(cell, russian), tier) << cell;
}

TEST(TeamColumns, FoundByTheHeaderOrByTheCells)
{
    struct Case {
        std::string name;
        TTableRows rows;
        TTeamColumns columns;
    };
    // The seven positions are name, volume, sex, address, periods, phone and Telegram, as the
    // first case shows with columns 1 to 7. Both the columns and the header row are counted from
    // 0.
    const auto columns = [](int header, std::array<int, TeamFieldCount> found) {
        TTeamColumns result;
        result.Column = found;
        result.HeaderRow = header;
        return result;
    };
    constexpr int no = NoColumn;
    // The last case has no header, so the cells must decide. Its first column merely counts the
    // rows and the second holds seven-digit partner numbers; neither may be taken for the volume,
    // which is found in column 3 although one of its cells is blank.
    const Case cases[] = {
        {"every header, in other cases, with blanks, ё and words in brackets",
         {{"Отчет за ноябрь"},
          {"№", "  фио ", "Личный  объём (PV)", "ПОЛ", "Обращение", "Периоды", "WhatsApp",
           "Telegram"},
          {"1", "Анна", "100", "ж", "ты", "2", "89001234567", "@anna_ivanova"}},
         columns(1, {1, 2, 3, 4, 5, 6, 7})},
        {"English headers",
         {{"Name", "PV", "Phone"}, {"Anna", "100", ""}},
         columns(0, {0, 1, no, no, no, 2, no})},
        {"a header without the volume: the numbers' column",
         {{"Партнер", "Баллы"}, {"Анна", "100"}, {"Борис", "55,5"}},
         columns(0, {0, 1, no, no, no, no, no})},
        {"no header: a row count, a partner number, names, volumes, phones",
         {{"1", "1002345", "Иванова Анна", "120,5", "+7 900 123-45-67"},
          {"2", "1002346", "Петров Иван", "260", "8 901 000 00 00"},
          {"3", "1002347", "Сидорова Мария", "", ""}},
         columns(no, {2, 3, no, no, no, 4, no})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindTeamColumns(c.rows, russian), c.columns) << c.name;
    // The description counts columns from 1, as people do, while the indexes count from 0, and
    // fields without a column are left out.
    EXPECT_EQ(DescribeTeamColumns(cases[1].rows, cases[1].columns),
              "имя: столбец 1 «Name»\nобъем: столбец 2 «PV»\nтелефон: столбец 3 «Phone»\n");
}

TEST(TeamColumns, CaptionedByTheHeaderCutToFitAndListedUpToALimit)
{
    struct Case {
        std::string name;
        TTableRows rows;
        TTeamColumns columns;
        std::vector<std::string> captions;
    };
    // Only the header row and the volume column are set, since the captions depend on where the
    // header is and on how far right a column in use lies.
    const auto headedAt = [](int header, int volume) {
        TTeamColumns result;
        result.HeaderRow = header;
        result[TTeamField::Volume] = volume;
        return result;
    };
    // Forty characters but far more bytes, as Cyrillic letters take two each. A cut counted in
    // bytes would shorten this header and could split a letter.
    const std::string fortyLetters = "Объем за месяц по личным заказам партнер";
    // There are as many captions as the widest row has cells, or more when a column in use lies
    // beyond it: with two cells and the volume at index 3, four are listed.
    const Case cases[] = {
        {"the header's blanks collapsed; a row shorter than the table's has no caption beyond",
         {{"Отчет"}, {"  ФИО\t\nпартнера ", "", "ЛО"}, {"Анна", "", "120", "заметка"}},
         headedAt(1, 2),
         {"ФИО партнера", "", "ЛО", ""}},
        {"no header: every column uncaptioned, the one taken beyond the table's width listed",
         {{"Анна", "120"}},
         headedAt(NoColumn, 3),
         {"", "", "", ""}},
        {"a long header cut after forty characters, one of forty kept whole",
         {{fortyLetters + "ы", fortyLetters}, {"Анна", "120"}},
         headedAt(0, 1),
         {fortyLetters + "…", fortyLetters}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TeamColumnCaptions(c.rows, c.columns), c.captions) << c.name;

    const TTableRows wide{std::vector<std::string>(250, "ЛО")};
    EXPECT_EQ(TeamColumnCaptions(wide, headedAt(0, 0)).size(), MaxListedColumns);
    // A column in use must be listed even past the limit, so index 199 stretches the list to 200
    // entries, though the row has 250 cells.
    EXPECT_EQ(TeamColumnCaptions(wide, headedAt(0, 199)).size(), 200U);
}

// Stands for the settings shared by the whole team. They fill in what a row's own cells do not
// say, so the informal flag given here is what a row with an empty address cell gets.
ReportInputs teamSettings(bool informal)
{
    ReportInputs team;
    team.Informal = informal;
    team.CurrencyText = " руб.";
    return team;
}

TEST(TeamRound, EveryRowGivesAPartnerOrItsReason)
{
    const TTableRows rows{
        {"ФИО", "ЛО", "Пол", "Обращение", "Периоды", "Телефон", "Telegram"},
        {"Иванова Анна Петровна", "120,5", "", "", "5", "8 (900) 123-45-67", "@anna_ivanova"},
        {"Петров Иван Сергеевич", "260", "", "ты", "", "", ""},
        {"Саша Белых", "30", "м", "", "", "", ""},
        {"Женя Ким", "150", "", "", "", "", ""},
        {"", "", "", "", "", "", ""},
        {"Без Объема", "", "", "", "", "", ""},
        {"Не Число", "много", "", "", "", "", ""},
        {"Ноль Нулев", "0", "", "", "", "", ""},
        {"Итого:", "560,5", "", "", "", "", ""},
    };
    const std::vector<TTeamPartner> partners =
        ReadTeamPartners(rows, FindTeamColumns(rows, russian), teamSettings(false), russian);
    // Nine rows follow the header. The blank one is dropped, but rows with a problem stay in the
    // list, so that the reason can be shown.
    ASSERT_EQ(partners.size(), 8U);
    const TTeamPartner &anna = partners[0];
    // Rows are counted from 1 with the header included, so the number matches what a spreadsheet
    // shows.
    EXPECT_EQ(anna.Row, 2U);
    EXPECT_EQ(anna.FullName, "Иванова Анна Петровна");
    // The address cell is empty, so the formal team setting applies, and with it the greeting with
    // the patronymic.
    EXPECT_EQ(anna.Inputs.PartnerName, "Анна Петровна");
    EXPECT_EQ(anna.Inputs.PvText, "120,5");
    EXPECT_FALSE(anna.Inputs.Informal);
    EXPECT_FALSE(anna.AddressFromTable);
    EXPECT_TRUE(anna.Inputs.Female);
    EXPECT_EQ(anna.SexSource, TSexSource::Name);
    // Five periods in the table give tier 2, which wins over the preset of 1 that a volume of
    // 120,5 would bring.
    EXPECT_EQ(anna.Inputs.LoyaltyIndex, 2);
    EXPECT_TRUE(anna.LoyaltyFromTable);
    EXPECT_EQ(anna.Inputs.CurrencyText, " руб.");
    EXPECT_EQ(anna.Phone, "79001234567");
    EXPECT_EQ(anna.Telegram, "anna_ivanova");
    EXPECT_EQ(anna.Problem, "");

    const TTeamPartner &ivan = partners[1];
    EXPECT_EQ(ivan.Inputs.PartnerName, "Иван");
    EXPECT_TRUE(ivan.Inputs.Informal);
    EXPECT_TRUE(ivan.AddressFromTable);
    EXPECT_FALSE(ivan.Inputs.Female);
    // No periods are given, so the choice is preset from the volume just as for a single report.
    EXPECT_EQ(ivan.Inputs.LoyaltyIndex, PresetLoyalty(260).Index);
    EXPECT_FALSE(ivan.LoyaltyFromTable);

    EXPECT_FALSE(partners[2].Inputs.Female);
    // The name could be a man's or a woman's, so the cell settles it, and the source records that.
    EXPECT_EQ(partners[2].SexSource, TSexSource::Table);
    EXPECT_EQ(partners[2].Inputs.LoyaltyIndex, PresetLoyalty(30).Index);
    // Neither the table nor the name tells the sex, so the default of the inputs stays; the
    // Unknown source is the only sign that it was not read from anywhere.
    EXPECT_TRUE(partners[3].Inputs.Female);
    EXPECT_EQ(partners[3].SexSource, TSexSource::Unknown);
    EXPECT_EQ(partners[3].Inputs.LoyaltyIndex, 1);

    // The first of these is row 7 and not 6, because the dropped blank row still counts in the
    // numbering.
    const std::pair<std::size_t, std::string> problems[] = {
        {7, "нет объема"},
        {8, "объем «много» - не число"},
        {9, "объем «0» не больше нуля"},
        {10, "строка итогов"},
    };
    for (std::size_t i = 0; i < std::size(problems); ++i) {
        EXPECT_EQ(partners[4 + i].Row, problems[i].first);
        EXPECT_EQ(partners[4 + i].Problem, problems[i].second);
    }
    EXPECT_EQ(UsableCount(partners), 4U);
}

TEST(TeamRound, EachMessageIsTheCalculatorsOwn)
{
    const TTeamTable table = ReadTeamFile("Имя;ЛО;Обращение\r\nИванова Анна Петровна;120,5;вы\r\n"
                                          "Петров Иван;760;\r\n");
    const std::vector<TTeamPartner> partners = ReadTeamPartners(
        table.Rows, FindTeamColumns(table.Rows, russian), teamSettings(true), russian);
    ASSERT_EQ(partners.size(), 2U);
    TReportTexts texts = BuiltInReportTexts();
    // Only the informal greeting is changed, so the informal message must show it while the formal
    // one keeps the built-in wording. This proves that the texts passed in are the ones used.
    texts[TTextId::GreetThou] = ", салют!\r\n";
    // Written out by hand as someone would fill in the calculator: tier 1 is what 120,5 PV
    // presets, and 760 PV presets 0. The comparison below then covers the values read from the
    // table as well as the message.
    const ReportInputs anna{.PvText = "120,5",
                            .PartnerName = "Анна Петровна",
                            .Informal = false,
                            .Female = true,
                            .LoyaltyIndex = 1,
                            .CurrencyText = " руб."};
    const ReportInputs ivan{.PvText = "760",
                            .PartnerName = "Иван",
                            .Informal = true,
                            .Female = false,
                            .LoyaltyIndex = 0,
                            .CurrencyText = " руб."};
    EXPECT_EQ(TeamMessage(partners[0], texts, russian), BuildReport(anna, texts, russian));
    EXPECT_EQ(TeamMessage(partners[1], texts, russian), BuildReport(ivan, texts, russian));
    EXPECT_TRUE(
        TeamMessage(partners[0], texts, russian).starts_with("Анна Петровна, здравствуйте!"));
    EXPECT_TRUE(TeamMessage(partners[1], texts, russian).starts_with("Иван, салют!\r\n"));
}

TEST(TeamRound, TheTotalIsTheLastSumOfTheMessage)
{
    struct Case {
        ReportInputs inputs;
        std::string total;
    };
    // At a price of 100, 100 PV give 50 x 40% = 20 units, or 2 000, and tier 2 adds 100 x 10% = 10
    // units, making 3 000. For 760 PV the units are 284 for activity, 45.6 for the group and 304
    // for gifts, together 633.6, or 63 360. Volumes with no full report have no total, hence the
    // empty texts.
    const Case cases[] = {
        {{.PvText = "40"}, ""},
        {{.PvText = "много"}, ""},
        {{.PvText = "100", .LoyaltyIndex = 0, .UnitPriceText = "100", .GiftPriceText = "100"},
         "2\u00A0000"},
        {{.PvText = "100", .LoyaltyIndex = 2, .UnitPriceText = "100", .GiftPriceText = "100"},
         "3\u00A0000"},
        {{.PvText = "260", .UnitPriceText = "100", .GiftPriceText = "100"}, "13\u00A0600"},
        {{.PvText = "760", .UnitPriceText = "100", .GiftPriceText = "100"}, "63\u00A0360"},
    };
    for (const Case &c : cases) {
        const std::string total = ReportTotal(c.inputs, russian);
        EXPECT_EQ(total, c.total) << c.inputs.PvText;
        if (!total.empty()) {
            // Also looked up in the report itself, so that the separately worked out total cannot
            // drift away from the sum the partner reads.
            EXPECT_NE(BuildReport(c.inputs, russian).find(total), std::string::npos)
                << c.inputs.PvText;
        }
    }
}

TEST(TeamRound, CorrectionsFindTheirPartnerWhateverTheCaseAndBlanks)
{
    // The key is in lower case, with each run of blanks, tabs and line breaks made one blank and
    // none left at the ends.
    EXPECT_EQ(PartnerKey("  ИВАНОВА \t Анна\r\nПетровна "), "иванова анна петровна");
    // Punctuation separates words just as blanks do, while "ё" is kept apart from "е". A name of
    // nothing but separators gives an empty key.
    EXPECT_EQ(PartnerKey("Ёлкина;Ира=\"Ли\"\\/%[1]"), "ёлкина ира ли 1");
    EXPECT_EQ(PartnerKey(" ; "), "");

    const TTableRows rows{
        {"ФИО", "ЛО", "Телефон"},
        {"Иванова Анна Петровна", "120", "8 900 123-45-67"},
        {"Петров Иван", "260", ""},
        {"Женя Ким", "150", ""},
    };
    std::vector<TTeamPartner> partners =
        ReadTeamPartners(rows, FindTeamColumns(rows, russian), teamSettings(false), russian);
    // Kept as a copy because the corrections change the partners in place.
    const std::vector<TTeamPartner> asRead = partners;
    // A field left out of a correction leaves the row as read, whereas a phone set to an empty
    // text removes the number. Phones and handles are given here as people type them and must come
    // out in the same form as those read from the table. The last key matches no row and has to
    // pass without effect.
    const TTeamCorrections corrections{
        {"иванова анна петровна", {.Informal = true, .Phone = "", .Telegram = "t.me/anna_iv"}},
        {"петров иван", {.Greeting = "Ваня"}},
        {"женя ким", {.Female = false, .Informal = true, .Phone = "+7 (911) 000-11-22"}},
        {"никто", {.Female = true}},
    };
    ApplyCorrections(partners, corrections);

    // The row was read with the formal greeting, first name and patronymic. The correction changes
    // only the form of address, and the greeting has to be worked out anew from the full name.
    EXPECT_EQ(partners[0].Inputs.PartnerName, "Анна") << "the greeting follows the form";
    EXPECT_TRUE(partners[0].Inputs.Informal);
    EXPECT_EQ(partners[0].Phone, "");
    EXPECT_EQ(partners[0].Telegram, "anna_iv");
    EXPECT_EQ(partners[0].ByHand, corrections.at("иванова анна петровна"));
    EXPECT_EQ(partners[1].Inputs.PartnerName, "Ваня");
    EXPECT_FALSE(partners[1].Inputs.Informal);
    EXPECT_FALSE(partners[2].Inputs.Female);
    EXPECT_EQ(partners[2].Inputs.PartnerName, "Женя");
    EXPECT_EQ(partners[2].SexSource, asRead[2].SexSource) << "what the name told stays known";
    EXPECT_EQ(partners[2].Phone, "79110001122");
    TTeamPartner female = partners[2];
    female.Inputs.Female = true;
    // The two partners differ in sex alone, and the correction made this one informal. With the
    // formal address the messages would be equal, as that wording ignores the sex.
    EXPECT_NE(TeamMessage(partners[2], BuiltInReportTexts(), russian),
              TeamMessage(female, BuiltInReportTexts(), russian));
}

TEST(MessengerLinks, TheMessageAsTheLinksText)
{
    // Letters, digits and the four marks - . _ ~ stay; other bytes become a percent sign and two
    // capital hex digits, with a blank as %20 and not as a plus.
    EXPECT_EQ(PercentEncoded("Aa0-._~ !%&=?+/"), "Aa0-._~%20%21%25%26%3D%3F%2B%2F");
    // Each Cyrillic letter gives two encoded bytes, so the first one becomes %D0%90. The CR LF of
    // the report shrinks to a single %0A.
    EXPECT_EQ(WhatsAppLink("79001234567", "Анна,\r\nпривет!"),
              "https://wa.me/79001234567?text=%D0%90%D0%BD%D0%BD%D0%B0%2C%0A%D0%BF%D1%80%D0%B8"
              "%D0%B2%D0%B5%D1%82%21");
    // The sharing link names no recipient and leaves its url part empty, while the chat link below
    // opens a given handle with the same encoded text.
    EXPECT_EQ(TelegramShareLink("a b\r\nc"), "https://t.me/share/url?url=&text=a%20b%0Ac");
    EXPECT_EQ(TelegramChatLink("anna_iv", "a b\r\nc"), "https://t.me/anna_iv?text=a%20b%0Ac");
}

} // namespace
