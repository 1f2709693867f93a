// A team table from a file's bytes or the clipboard, with the limits every reading keeps.
#include "TeamTable.h"

#include "HtmlTable.h"
#include "NumberRules.h"
#include "RussianLetters.h"
#include "TextEncoding.h"
#include "Utf8.h"
#include "XlsxSheet.h"

#include <algorithm>

namespace {

// Turns a file's bytes, or the text and HTML of a paste, into rows with a description of their
// source, or into a refusal with its reason in Russian. The format is chosen from the content,
// after the size limit has been applied. Rows from each format go through checked, which refuses a
// table with too many rows or without a filled cell. A refusal carries no rows and no source; an
// accepted table has an empty reason.
bool hasAnyCell(const TTableRows &rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const std::vector<std::string> &row) {
        return std::any_of(row.begin(), row.end(),
                           [](const std::string &cell) { return !TrimControls(cell).empty(); });
    });
}

TTeamTable refused(std::string reason)
{
    return {{}, {}, std::move(reason)};
}

const std::string tooManyRows =
    "В таблице больше 100 000 строк: такую таблицу программа не читает. Разделите ее на части.";

TTeamTable checked(TTableRows rows, bool tooMany, std::string source)
{
    if (tooMany)
        return refused(tooManyRows);
    if (!hasAnyCell(rows))
        return refused("В таблице нет ни одной заполненной ячейки.");
    return {std::move(rows), std::move(source), {}};
}

std::string separatorName(char separator)
{
    // Whatever is neither ";" nor "," is called a tab, so a further separator would need a case of
    // its own.
    switch (separator) {
    case ';': return "«;»";
    case ',': return "«,»";
    default: return "табуляция";
    }
}

TTeamTable fromDelimited(std::string_view text, std::string_view what)
{
    // Just the rows are moved out, so Separator can be read in the same call in whatever order the
    // arguments are evaluated.
    TDelimitedText read = ReadDelimitedText(text, MaxTeamRows);
    return checked(std::move(read.Rows), read.TooManyRows,
                   std::string(what) + ", разделитель " + separatorName(read.Separator));
}

TTeamTable fromHtml(std::string_view html, std::string_view what)
{
    THtmlTable read = ReadHtmlTable(html, MaxTeamRows);
    return checked(std::move(read.Rows), read.TooManyRows, std::string(what));
}

bool looksLikeHtml(std::string_view text)
{
    // Text that doesn't open with "<" after its blanks is not HTML, so a CSV with "<table" inside
    // a cell is still read as CSV.
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || text[start] != '<')
        return false;
    // Only the start is looked at: a table's first lines tell enough.
    return LowerCase(text.substr(0, 64 * 1024)).find("<table") != std::string::npos;
}

std::string encodingName(TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Utf8: return "UTF-8";
    case TTextEncoding::Utf16LittleEndian: return "UTF-16 LE";
    case TTextEncoding::Utf16BigEndian: return "UTF-16 BE";
    case TTextEncoding::Windows1251: return "Windows-1251";
    }
    return "UTF-8";
}

} // namespace

TTeamTable ReadTeamFile(std::string_view bytes)
{
    if (bytes.size() > MaxTeamFileBytes)
        return refused("Файл больше 20 МБ: такую таблицу программа не читает.");
    if (bytes.empty())
        return refused("Файл пуст.");
    // An .xlsx book is a ZIP archive and is known by the signature of one. Both book formats are
    // binary, so they are told apart on the raw bytes before anything is decoded as text.
    if (bytes.starts_with("PK\x03\x04")) {
        TXlsxSheet sheet = ReadXlsxFirstSheet(bytes, MaxTeamRows);
        if (!sheet.Error.empty())
            return refused(sheet.Error);
        return checked(std::move(sheet.Rows), sheet.TooManyRows, "книга Excel, первый лист");
    }
    if (bytes.starts_with("\xD0\xCF\x11\xE0"))
        return refused("Это книга Excel старого формата (.xls): сохраните ее в Excel как «CSV "
                       "(разделители - запятые)» и откройте этот файл.");
    const TDecodedTextFile decoded = DecodeTextFile(bytes);
    if (!decoded.Error.empty())
        return refused(decoded.Error);
    // Describes the bytes as they were found; the readers below get the decoded text.
    const std::string encoding = " в кодировке " + encodingName(decoded.Encoding);
    if (looksLikeHtml(decoded.Text))
        return fromHtml(decoded.Text, "HTML-таблица" + encoding);
    return fromDelimited(decoded.Text, "CSV" + encoding);
}

TTeamTable ReadPastedTeam(std::string_view text, std::string_view html)
{
    // Each form is measured by itself, so two that are both just under the limit are accepted
    // together.
    if (text.size() > MaxTeamFileBytes || html.size() > MaxTeamFileBytes)
        return refused("Вставленная таблица больше 20 МБ: такую таблицу программа не читает.");
    if (!IsValidUtf8(text) || !IsValidUtf8(html))
        return refused("Вставленный текст не в кодировке UTF-8.");
    // Text with a tab is already a table and wins over the HTML. The HTML serves where the text
    // shows no columns, as with a single copied column, and unlike in looksLikeHtml it needn't
    // open with "<".
    if (text.find('\t') == std::string_view::npos &&
        LowerCase(html.substr(0, 64 * 1024)).find("<table") != std::string::npos)
        return fromHtml(html, "таблица из буфера обмена");
    // Checked after the HTML, so a paste with an HTML table and no text is still read.
    if (TrimControls(text).empty())
        return refused("В буфере обмена нет таблицы: скопируйте ячейки таблицы команды.");
    return fromDelimited(text, "текст из буфера обмена");
}
