// The team's messages as text and as CSV.
#include "TeamExport.h"

#include "IncomeReport.h"

#include <string_view>

namespace {

// Writes the usable partners out as plain text or as CSV, passing over those with a Problem. Both
// forms build each message through TeamMessage, and the CSV takes its total from the same Inputs
// and format. For the CSV, csvCell prepares one cell, csvRow makes a line of them, and TeamCsv
// puts the byte order mark in front of the first line.
std::string headingOf(const TTeamPartner &partner)
{
    return partner.FullName.empty() ? "Строка " + std::to_string(partner.Row) : partner.FullName;
}

// The message with one line end after it, whatever line ends its last text has.
std::string withOneLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text + "\r\n";
}

std::string csvCell(std::string_view text)
{
    std::string cell(text);
    // The apostrophe goes in before the quoting is decided, so it ends up inside the quotes: =A;B
    // is written as "'=A;B".
    if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos)
        cell.insert(0, "'");
    if (cell.find_first_of(";\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string csvRow(std::initializer_list<std::string_view> cells)
{
    std::string row;
    for (const std::string_view cell : cells)
        row += (row.empty() ? "" : ";") + csvCell(cell);
    return row + "\r\n";
}

} // namespace

std::string TeamText(const std::vector<TTeamPartner> &partners, const TReportTexts &texts,
                     const TFormatSettings &format)
{
    std::string text;
    for (const TTeamPartner &partner : partners) {
        if (!partner.Problem.empty())
            continue;
        // The message before has already ended its own line, so one more CR LF makes the blank
        // line, with none at the start or end of the text.
        if (!text.empty())
            text += "\r\n";
        text += headingOf(partner) + "\r\n" + withOneLineEnd(TeamMessage(partner, texts, format));
    }
    return text;
}

std::string TeamCsv(const std::vector<TTeamPartner> &partners, const TReportTexts &texts,
                    const TFormatSettings &format)
{
    std::string csv = "\xEF\xBB\xBF" + csvRow({"Имя", "Телефон", "Объем", "Итого", "Сообщение"});
    for (const TTeamPartner &partner : partners) {
        if (!partner.Problem.empty())
            continue;
        csv += csvRow({partner.FullName, partner.Phone, partner.Inputs.PvText,
                       ReportTotal(partner.Inputs, format), TeamMessage(partner, texts, format)});
    }
    return csv;
}
