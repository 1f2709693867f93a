// brimora-report --team: a team table's messages as text, CSV and JSON, byte for byte, and the
// rows and tables it cannot use.
#include "IncomeReport.h"
#include "ReportRun.h"
#include "TeamRoundFixture.h"
#include "TestEncodings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The symbols that --locale=ru_RU gives the program, for building the expected messages here.
const TFormatSettings russian{",", "\u00A0"};

// A Russian Excel's CSV: Windows-1251, ";", a decimal comma.
const std::string russianExcelTeam =
    test_encodings::windows1251("ФИО;ЛО;Телефон\r\n"
                                "Иванова Анна Петровна;120,5;8 (900) 123-45-67\r\n"
                                "Петров Иван;760;\r\n"
                                "Без Объема;;\r\n");

TEST(ReportBinaryTeam, PrintsEachMessageUnderThePartnersName)
{
    // The folder is deleted with this object, so it has to outlive the run that reads the table.
    const ScratchFolder folder;
    const QString team = folder.Write("team.csv", russianExcelTeam);
    const ProgramRun run = runReport({"--team=" + team, "--formal", "--locale=ru_RU"});
    // The formal greeting takes the name and patronymic without the surname: "Иванова Анна
    // Петровна" becomes "Анна Петровна", and "Петров Иван", who has no patronymic, becomes "Иван".
    // The table has no column for sex, so Female has to follow from the names.
    const ReportInputs anna{.PvText = "120,5",
                            .PartnerName = "Анна Петровна",
                            .Informal = false,
                            .Female = true,
                            .LoyaltyIndex = 1};
    const ReportInputs ivan{
        .PvText = "760", .PartnerName = "Иван", .Informal = false, .Female = false};
    EXPECT_EQ(run.exitCode, 0);
    const auto underItsName = [](const std::string &name, std::string message) {
        // Drops the line breaks at the end of the report and then adds one, so the comparison does
        // not depend on how many BuildReport ends with.
        while (message.ends_with("\r\n"))
            message.resize(message.size() - 2);
        return name + "\r\n" + message + "\r\n";
    };
    // An empty line separates two messages; none follows the last.
    EXPECT_EQ(run.out, underItsName("Иванова Анна Петровна", BuildReport(anna, russian)) + "\r\n" +
                           underItsName("Петров Иван", BuildReport(ivan, russian)));
    // Rows are counted from 1 with the header, so the third partner is row 4. A row that cannot be
    // used is named on standard error and does not change the exit code while others give
    // messages.
    EXPECT_EQ(run.err, "brimora-report: строка 4 (Без Объема): нет объема\n");
}

// The team every front end is tested with: the window, the page and this program on each platform
// give the same messages for it, those in the fixture beside the table.
TEST(ReportBinaryTeam, TheSharedTeamGivesTheSharedMessages)
{
    const ScratchFolder folder;
    // The file's name is Cyrillic, so this also passes a path outside ASCII through the command
    // line.
    const ProgramRun run =
        runReport({"--team=" + folder.Write("команда.csv", std::string(teamRoundTable)),
                   "--currency=€", "--unit-price=2", "--gift-price=1,5", "--locale=ru_RU"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, teamRoundMessages);
    // An empty volume and one that is not a number get different reasons, and the second quotes
    // the cell.
    EXPECT_EQ(run.err, "brimora-report: строка 7 (Без Объема): нет объема\n"
                       "brimora-report: строка 8 (Белова Саша): объем «много» - не число\n");
}

// Texts whose messages below 50 PV are short, so the whole output can be written out here.
const std::string shortTexts = "[Texts]\r\nsFrom25To50=\"Мало; \\\"пока\\\"\\r\\nдо 50 PV\"\r\n";

// "40,5" is quoted because the comma also separates the columns. The first name starts with "=",
// which a spreadsheet would take for a formula. One partner has a phone and the other a Telegram
// name, so both kinds of empty contact occur.
const std::string formulaTeam = "Имя,PV,WhatsApp,Telegram\n"
                                "=Хитрый Лис,30,+7 900 123-45-67,\n"
                                "Ольга Сергеевна,\"40,5\",,@olga_s\n";

TEST(ReportBinaryTeam, CsvForARussianExcelWithFormulasMadeSafe)
{
    const ScratchFolder folder;
    const ProgramRun run = runReport({"--team=" + folder.Write("team.csv", formulaTeam),
                                      "--texts=" + folder.Write("short.ini", shortTexts),
                                      "--format=csv", "--locale=ru_RU"});
    EXPECT_EQ(run.exitCode, 0);
    // The byte order mark lets Excel recognise UTF-8, and ";" separates the fields because the
    // comma is the decimal sign, so 40,5 needs no quotes. An apostrophe before "=" keeps the name
    // as text. The phone is reduced to its digits. The message is quoted for its ";", quotes and
    // line break, with the inner quotes doubled.
    EXPECT_EQ(run.out, "\xEF\xBB\xBFИмя;Телефон;Объем;Итого;Сообщение\r\n"
                       "'=Хитрый Лис;79001234567;30;;\"Мало; \"\"пока\"\"\r\nдо 50 PV\"\r\n"
                       "Ольга Сергеевна;;40,5;;\"Мало; \"\"пока\"\"\r\nдо 50 PV\"\r\n");
    EXPECT_EQ(run.err, "");
}

TEST(ReportBinaryTeam, JsonWithEverythingTheEngineRead)
{
    const ScratchFolder folder;
    const ProgramRun run = runReport({"--team=" + folder.Write("team.csv", formulaTeam),
                                      "--texts=" + folder.Write("short.ini", shortTexts),
                                      "--format=json", "--locale=ru_RU"});
    EXPECT_EQ(run.exitCode, 0);
    // The message percent-encoded as UTF-8. Its CR LF becomes a single %0A here, while the
    // "message" field keeps both characters.
    const std::string link = "%D0%9C%D0%B0%D0%BB%D0%BE%3B%20%22%D0%BF%D0%BE%D0%BA%D0%B0%22%0A"
                             "%D0%B4%D0%BE%2050%20PV";
    // The whole output is compared, so key order and indentation count too. Columns and rows are
    // numbered from 1, and a column the table lacks is null. The name keeps its "=" without the
    // apostrophe of the CSV. Volumes stay text, as "40,5". Without a phone the WhatsApp link is
    // null, but the Telegram link shares a text and needs no name, so the first partner has one
    // although "telegram" is empty.
    EXPECT_EQ(run.out, R"({
  "source": "CSV в кодировке UTF-8, разделитель «,»",
  "columns": {
    "headerRow": 1,
    "name": 1,
    "volume": 2,
    "sex": null,
    "address": null,
    "loyalty": null,
    "phone": 3,
    "telegram": 4
  },
  "partners": [
    {
      "row": 2,
      "name": "=Хитрый Лис",
      "greeting": "Лис",
      "volume": "30",
      "female": false,
      "sexFrom": "name",
      "informal": true,
      "addressFromTable": false,
      "loyalty": 1,
      "loyaltyFromTable": false,
      "phone": "79001234567",
      "telegram": "",
      "total": "",
      "message": "Мало; \"пока\"\r\nдо 50 PV",
      "whatsAppLink": "https://wa.me/79001234567?text=)" +
                           link + R"(",
      "telegramLink": "https://t.me/share/url?url=&text=)" +
                           link + R"("
    },
    {
      "row": 3,
      "name": "Ольга Сергеевна",
      "greeting": "Ольга",
      "volume": "40,5",
      "female": true,
      "sexFrom": "name",
      "informal": true,
      "addressFromTable": false,
      "loyalty": 1,
      "loyaltyFromTable": false,
      "phone": "",
      "telegram": "olga_s",
      "total": "",
      "message": "Мало; \"пока\"\r\nдо 50 PV",
      "whatsAppLink": null,
      "telegramLink": "https://t.me/share/url?url=&text=)" +
                           link + R"("
    }
  ],
  "unusable": []
}
)");
    EXPECT_EQ(run.err, "");
}

TEST(ReportBinaryTeam, TablesAndRowsThatCannotBeUsedExitTwoWithTheReason)
{
    const ScratchFolder folder;
    // Three rows, each unusable for a different reason: an empty volume, a word in its place, and
    // a totals row, which is refused as such although its 0 is a number.
    const QString noVolumes = folder.Write("none.csv", "Имя;ЛО\nАнна;\nБорис;много\nИтого;0\n");
    const QString empty = folder.Write("empty.csv", "");
    // A usable table, so that the row with "--format=xml" can fail on the format alone.
    const QString team = folder.Write("team.csv", russianExcelTeam);
    struct Case {
        QStringList arguments;
        std::string err;
    };
    // The reasons for single rows come first and the verdict on the table last. The text is
    // compared to its end, so no usage may follow these errors.
    const Case cases[] = {
        {{"--team=" + noVolumes},
         "brimora-report: строка 2 (Анна): нет объема\n"
         "brimora-report: строка 3 (Борис): объем «много» - не число\n"
         "brimora-report: строка 4 (Итого): строка итогов\n"
         "brimora-report: в таблице «" +
             noVolumes.toStdString() +
             "» нет ни одной строки, из которой можно составить сообщение\n"},
        {{"--team=" + empty},
         "brimora-report: таблица «" + empty.toStdString() + "» не прочитана. Файл пуст.\n"},
        {{"--team=" + folder.Path("nowhere.csv")},
         "brimora-report: файл таблицы «" + folder.Path("nowhere.csv").toStdString() +
             "» не найден\n"},
        {{"--team=" + team, "--format=xml"},
         "brimora-report: неизвестный формат вывода «xml»: возможны text, csv и json\n"},
    };
    for (const Case &c : cases) {
        const ProgramRun run = runReport(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, "") << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, c.err) << c.arguments.join(' ').toStdString();
    }
    // Without a team the format would have no effect, so it is refused rather than ignored.
    const ProgramRun formatAlone = runReport({"--pv=100", "--format=csv"});
    EXPECT_EQ(formatAlone.exitCode, 2);
    // Compared as a beginning, which leaves room for text after the reason.
    EXPECT_TRUE(formatAlone.err.starts_with(
        "brimora-report: параметр «--format» действует только вместе с «--team»\n"))
        << formatAlone.err;
}

} // namespace
