// Excel workbooks as team tables: the first sheet's values, and the workbooks refused: a bomb
// that inflates past the limit, a damaged one. The fixtures are made by fixtures/make_workbooks.py.
#include "TeamTable.h"
#include "WorkbookFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TeamWorkbook, TheFirstSheetsValues)
{
    const TTeamTable table = ReadTeamFile(std::string(teamXlsx));
    EXPECT_EQ(table.Error, "");
    EXPECT_EQ(table.Source, "книга Excel, первый лист");
    // A row ends at its last filled cell: the second data row has two cells and the empty sheet
    // row none, though it keeps its place. A gap before a filled cell becomes an empty text, so
    // the phone stays in the third column.
    const TTableRows rows{{"ФИО", "ЛО", "Телефон"},
                          {"Иванова Анна Петровна", "120.5", "8 (900) 123-45-67"},
                          {"Петров Иван & Ко", "260"},
                          {},
                          {"Сидорова Мария", "", "+7 901 000-00-00"}};
    EXPECT_EQ(table.Rows, rows);
}

TEST(TeamWorkbook, BombsAndDamagedWorkbooksAreRefused)
{
    const std::string team = std::string(teamXlsx);
    struct Case {
        std::string name;
        std::string bytes;
        std::string error;
    };
    // Both damaged files are made from the workbook that reads well above. Half of it lacks the
    // directory a zip archive keeps at its end; the other keeps its length and has bytes 200 to
    // 599 overwritten, which needs a fixture of at least 600 bytes, as substr throws past the end.
    const Case cases[] = {
        {"a sheet inflating to 60 MB", std::string(bombXlsx),
         "Книга Excel в распакованном виде больше 50 МБ: такую книгу программа не читает."},
        {"cut short", team.substr(0, team.size() / 2),
         "Книга Excel повреждена: ее не удалось прочитать."},
        {"a damaged part", team.substr(0, 200) + std::string(400, 'x') + team.substr(600),
         "Книга Excel повреждена: ее не удалось прочитать."},
    };
    for (const Case &c : cases) {
        const TTeamTable table = ReadTeamFile(c.bytes);
        EXPECT_EQ(table.Error, c.error) << c.name;
        EXPECT_TRUE(table.Rows.empty()) << c.name;
    }
}

} // namespace
