// brimora-report --team: the table read, its partners' messages printed, its unusable rows named.
#include "TeamCommand.h"

#include "TeamExport.h"
#include "TeamOutput.h"

namespace {

// An empty Problem marks a usable partner. Each line carries the program's name and the row
// number, so it can be understood alone on standard error; the name is added only when the row
// gave one.
std::string unusableRows(const std::vector<TTeamPartner> &partners)
{
    std::string text;
    for (const TTeamPartner &partner : partners) {
        if (partner.Problem.empty())
            continue;
        text += "brimora-report: строка " + std::to_string(partner.Row);
        if (!partner.FullName.empty())
            text += " (" + partner.FullName + ")";
        text += ": " + partner.Problem + "\n";
    }
    return text;
}

} // namespace

CommandResult RunTeamCommand(const std::string &path, const std::optional<std::string> &format,
                             const ReportInputs &team, const TReportTexts &texts,
                             const TFormatSettings &numbers, const FileReader &readFile)
{
    const std::string kind = format.value_or("text");
    // ParseCommandLine stores any text as the format, so it is judged here, before the table is
    // read.
    if (kind != "text" && kind != "csv" && kind != "json")
        return {2,
                {},
                "brimora-report: неизвестный формат вывода «" + kind +
                    "»: возможны text, csv и json\n"};
    const FileReading file = readFile(path, MaxTeamFileBytes);
    if (file.problem != FileReading::Problem::None)
        return {2,
                {},
                "brimora-report: " + FileReadingProblemText(file.problem, TFileKind::Table, path) +
                    "\n"};
    const TTeamTable table = ReadTeamFile(file.bytes);
    if (!table.Error.empty())
        return {
            2, {}, "brimora-report: таблица «" + path + "» не прочитана. " + table.Error + "\n"};
    // The columns must be found first, since the partners are read through them. The same number
    // format serves for reading the table and for writing the messages.
    const TTeamColumns columns = FindTeamColumns(table.Rows, numbers);
    const std::vector<TTeamPartner> partners = ReadTeamPartners(table.Rows, columns, team, numbers);
    std::string err = unusableRows(partners);
    // Also true for a table without partners. The reasons for the single rows stay in front of the
    // closing line.
    if (UsableCount(partners) == 0)
        return {2,
                {},
                err + "brimora-report: в таблице «" + path +
                    "» нет ни одной строки, из которой можно составить сообщение\n"};
    // Holds references only, so the table, columns and partners above must outlive it.
    const TTeamOutput output{table, columns, partners, texts, numbers};
    const std::string out = kind == "csv"    ? TeamCsv(partners, texts, numbers)
                            : kind == "json" ? TeamJson(output)
                                             : TeamText(partners, texts, numbers);
    // Some unusable rows do not fail the run: their reasons go to standard error while the exit
    // code stays 0.
    return {0, out, std::move(err)};
}
