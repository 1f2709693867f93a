// Team tables as users bring them: files written by a Russian Excel, by other spreadsheets and by
// offices, and the clipboard of a spreadsheet or a web page; read into rows, or refused with the
// reason.
#include "TeamTable.h"
#include "TestEncodings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_encodings::utf16LittleEndian;
using test_encodings::windows1251;

using Rows = TTableRows;

// One file to read: the bytes go to ReadTeamFile as they are, and rows and source are what the
// returned table must hold.
struct FileCase {
    std::string name;
    std::string bytes;
    Rows rows;
    std::string source;
};

TEST(TeamTable, FilesAsSpreadsheetsAndOfficesWriteThem)
{
    // Cells come back as text, with no number parsed: 120,5 keeps its comma and 75.5 its point. A
    // separator at the end of a line still opens a cell, so "Петров Иван;260;" gives three cells,
    // the last one empty, and an empty line gives a row of one empty cell. Inside quotes a doubled
    // quote stands for one, and a separator or line break belongs to the cell. In the HTML table a
    // non-breaking space reads as a plain one.
    const FileCase cases[] = {
        {"a Russian Excel's CSV: Windows-1251, \";\", decimal commas",
         windows1251("ФИО;ЛО;Телефон\r\nИванова Анна Петровна;120,5;8 (900) 123-45-67\r\n"
                     "Петров Иван;260;\r\n"),
         {{"ФИО", "ЛО", "Телефон"},
          {"Иванова Анна Петровна", "120,5", "8 (900) 123-45-67"},
          {"Петров Иван", "260", ""}},
         "CSV в кодировке Windows-1251, разделитель «;»"},
        {"UTF-8 with a byte order mark and \",\"",
         "\xEF\xBB\xBFName,PV\nАнна,75.5\nBob,\"1,5\"\n",
         {{"Name", "PV"}, {"Анна", "75.5"}, {"Bob", "1,5"}},
         "CSV в кодировке UTF-8, разделитель «,»"},
        {"UTF-16 LE with a byte order mark, tab-separated",
         utf16LittleEndian("Имя\tОбъем\r\nОльга\t300\r\n"),
         {{"Имя", "Объем"}, {"Ольга", "300"}},
         "CSV в кодировке UTF-16 LE, разделитель табуляция"},
        {"quotes doubled, separators and line breaks inside quotes",
         "Имя;Примечание;ЛО\r\n\"Анна \"\"Солнышко\"\"\";\"строка 1\r\nстрока 2; ещё\";100\r\n"
         "\"Борис\";\"\";\"55\"\r\n",
         {{"Имя", "Примечание", "ЛО"},
          {"Анна \"Солнышко\"", "строка 1\r\nстрока 2; ещё", "100"},
          {"Борис", "", "55"}},
         "CSV в кодировке UTF-8, разделитель «;»"},
        {"a cell that looks like a formula stays text",
         "Имя;ЛО\n=HYPERLINK(\"http://x\");100\n",
         {{"Имя", "ЛО"}, {"=HYPERLINK(\"http://x\")", "100"}},
         "CSV в кодировке UTF-8, разделитель «;»"},
        {"a last line without its line end, and an empty line kept",
         "Имя;ЛО\n\nАнна;70",
         {{"Имя", "ЛО"}, {""}, {"Анна", "70"}},
         "CSV в кодировке UTF-8, разделитель «;»"},
        {"an office's .xls that is an HTML table, in Windows-1251",
         windows1251("<html><head><meta charset=windows-1251></head><body>"
                     "<table border=1><tr><th>№</th><th>Партнер</th><th>ЛО</th></tr>"
                     "<tr><td>1</td><td>Сидорова&nbsp;Мария</td><td align=right>1&nbsp;250,5</td>"
                     "</tr></table></body></html>"),
         {{"№", "Партнер", "ЛО"}, {"1", "Сидорова Мария", "1 250,5"}},
         "HTML-таблица в кодировке Windows-1251"},
    };
    for (const FileCase &c : cases) {
        const TTeamTable table = ReadTeamFile(c.bytes);
        EXPECT_EQ(table.Error, "") << c.name;
        EXPECT_EQ(table.Rows, c.rows) << c.name;
        EXPECT_EQ(table.Source, c.source) << c.name;
    }
}

TEST(TeamTable, FilesThatHoldNoTableAreRefusedWithTheReason)
{
    // The header counts as a row too: with MaxTeamRows data lines after it the table is one row
    // over the limit. At four bytes a line the file stays far below the size limit, so the row
    // count is what refuses it.
    std::string manyRows = "Имя;ЛО\n";
    for (std::size_t i = 0; i < MaxTeamRows; ++i)
        manyRows += "A;1\n";
    struct Case {
        std::string name;
        std::string bytes;
        std::string error;
    };
    // The oversized file is a single byte over the limit and otherwise plain text. The binary
    // cases give their lengths, 16 and 10, because a string built from the literal alone would end
    // at the first null. The old workbook's bytes contain nulls too, so its signature has to be
    // recognised before the general refusal of binary data, or the user would lose the advice on
    // saving as CSV.
    const Case cases[] = {
        {"empty", "", "Файл пуст."},
        {"blanks only", " \r\n;;\r\n", "В таблице нет ни одной заполненной ячейки."},
        {"over 20 MB", std::string(MaxTeamFileBytes + 1, 'a'),
         "Файл больше 20 МБ: такую таблицу программа не читает."},
        {"over 100,000 rows", manyRows,
         "В таблице больше 100 000 строк: такую таблицу программа не читает. Разделите ее на "
         "части."},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "Это не текстовый файл: в нём двоичные данные, как в картинке или архиве."},
        {"an old Excel workbook", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10),
         "Это книга Excel старого формата (.xls): сохраните ее в Excel как «CSV (разделители - "
         "запятые)» и откройте этот файл."},
    };
    for (const Case &c : cases) {
        const TTeamTable table = ReadTeamFile(c.bytes);
        EXPECT_EQ(table.Error, c.error) << c.name;
        // A refused table carries no rows, not even the ones that would fit under the limit.
        EXPECT_TRUE(table.Rows.empty()) << c.name;
    }
}

TEST(TeamTable, SeparatorIsTheOneThatSplitsEveryRowAlike)
{
    struct Case {
        std::string text;
        Rows rows;
    };
    // In the first case a comma would split the rows into 1, 2 and 2 cells, a semicolon into 2, 2
    // and 2. The title case is harder: a comma gives 2, 1 and 2 cells and a semicolon 1, 2 and 2,
    // so counting the rows that split cannot decide alone.
    const Case cases[] = {
        // Decimal commas in a ";" file do not make it a "," file.
        {"Имя;ЛО\nАнна;1,5\nБорис;2,5\n", {{"Имя", "ЛО"}, {"Анна", "1,5"}, {"Борис", "2,5"}}},
        // A comma in a name of a tab-separated table stays in the name.
        {"Имя\tЛО\nИванова, Анна\t10\n", {{"Имя", "ЛО"}, {"Иванова, Анна", "10"}}},
        // A title above the header does not hide the separator.
        {"Отчет за ноябрь, команда Анны\nИмя;ЛО\nАнна;1,5\n",
         {{"Отчет за ноябрь, команда Анны"}, {"Имя", "ЛО"}, {"Анна", "1,5"}}},
        // One column: nothing to split.
        {"Анна\nБорис\n", {{"Анна"}, {"Борис"}}},
        // CR alone ends a record, as old Mac spreadsheets write.
        {"a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadTeamFile(c.text).Rows, c.rows) << c.text;
}

TEST(TeamTable, PastedFromASpreadsheetOrAWebPage)
{
    struct Case {
        std::string name;
        std::string text;
        std::string html;
        Rows rows;
        std::string error;
    };
    // Text with tabs wins over the HTML, whose cell would read differently; text without them
    // gives way to the table. A colspan of 2 adds an empty cell, so the row keeps its width. Runs
    // of blanks and line breaks in the markup shrink to one space, while a br becomes a line
    // break. A second table is ignored, and a table nested in a cell adds its text to that cell.
    // Unknown entities stay as written; character number 0 becomes U+FFFD. The bytes FF FE would
    // open a UTF-16 file, but pasted text must be UTF-8 already.
    const Case cases[] = {
        {"a spreadsheet's cells: tabs, its HTML not needed",
         "Имя\tЛО\r\nАнна\t\"две\nстроки\"\r\n",
         "<table><tr><td>не это</td></tr></table>",
         {{"Имя", "ЛО"}, {"Анна", "две\nстроки"}},
         ""},
        {"a web page's table, whose text lost the cells",
         "Имя ЛО Анна 120",
         "<html><body><!--StartFragment--><table class=\"team\">"
         "<thead><tr><th colspan=\"2\">Команда</th></tr></thead>"
         "<tr><TD>Имя</TD><td>ЛО</td></tr>\n"
         "<tr><td> Анна\n  <b>Петровна</b> </td><td>120</td></tr>"
         "<tr><td>Борис &amp; Ко &lt;3&gt; &quot;x&quot; &#1046; &#x416; &bogus; &#0;</td>"
         "<td>1<br>2</td></tr>"
         "<tr><td><table><tr><td>вложенная</td></tr></table></td><td>5</td></tr>"
         "</table><table><tr><td>вторая таблица</td></tr></table>"
         "<!--EndFragment--></body></html>",
         {{"Команда", ""},
          {"Имя", "ЛО"},
          {"Анна Петровна", "120"},
          {"Борис & Ко <3> \"x\" Ж Ж &bogus; \xEF\xBF\xBD", "1\n2"},
          {"вложенная", "5"}},
         ""},
        {"a document type and a script are skipped, no entity of a DTD expanded",
         "",
         "<!DOCTYPE html [<!ENTITY big \"xxxxxxxx\">]><script>var t='<table>';</script>"
         "<style>td{}</style><table><tr><td>&big;</td><td>7</td></tr></table>",
         {{"&big;", "7"}},
         ""},
        {"empty", "", "", {}, "В буфере обмена нет таблицы: скопируйте ячейки таблицы команды."},
        {"no UTF-8", "\xFF\xFE", "", {}, "Вставленный текст не в кодировке UTF-8."},
    };
    for (const Case &c : cases) {
        const TTeamTable table = ReadPastedTeam(c.text, c.html);
        EXPECT_EQ(table.Error, c.error) << c.name;
        EXPECT_EQ(table.Rows, c.rows) << c.name;
    }
}

} // namespace
