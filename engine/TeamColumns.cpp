// Finding a team table's columns by their header or their cells.
#include "TeamColumns.h"

#include "NumberRules.h"
#include "PhoneNumbers.h"
#include "RussianLetters.h"
#include "TeamRound.h"
#include "TeamValues.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// Decides which table column feeds each partner field, in two passes over one TTeamColumns: a
// header row is matched by its words first, then fields still at NoColumn are settled by sampling
// cells. The second pass begins just below the header row that the first one recorded, and leaves
// alone what it assigned, so the two must run in this order. A column given to one field isn't
// offered to another. The remaining functions turn the result into text for the user and don't
// change it.
constexpr std::size_t HeaderSearchRows = 10;
// Bounds the cost of judging a column in a long table; cells further down have no say in the
// choice.
constexpr std::size_t SampledRows = 200;

using Names = std::vector<std::string_view>;

// Header words as they compare: small letters, "е" for "ё", no blanks or punctuation, nothing
// in brackets.
std::string headerKey(std::string_view cell)
{
    std::string text = LowerCase(cell);
    // LowerCase has already made "Ё" into "ё", so one replacement covers both. The search resumes
    // at the replaced place, where "е" can't match again.
    for (auto at = text.find("ё"); at != std::string::npos; at = text.find("ё", at))
        text.replace(at, std::string_view("ё").size(), "е");
    std::string key;
    // A depth, not a flag, so nested brackets are dropped whole. "Личный объем (PV)" becomes
    // "личныйобъем". A closing bracket without an opening one is dropped like other punctuation,
    // and one left open drops the rest of the cell.
    int brackets = 0;
    for (const char c : text) {
        // std::isalnum takes no negative value but EOF, so the byte goes in unsigned. Bytes from
        // 0x80 up are kept untested, which keeps the Cyrillic letters whole.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == '[')
            ++brackets;
        else if ((c == ')' || c == ']') && brackets > 0)
            --brackets;
        else if (brackets == 0 && (byte >= 0x80 || std::isalnum(byte) != 0))
            key += c;
    }
    return key;
}

const std::array<Names, TeamFieldCount> &headerNames()
{
    // The lists stand in the order of TTeamField, which indexes them. Each name must be written as
    // headerKey gives it: one with a capital, a blank or "ё" would match no cell.
    static const std::array<Names, TeamFieldCount> names{
        Names{"имя", "фио", "партнер", "name", "имяпартнера", "фиопартнера", "партнерфио",
              "фамилияимяотчество", "fullname", "partner"},
        Names{"ло", "pv", "объем", "личныйобъем", "лоpv", "объемpv", "личныйобъемpv", "volume",
              "personalvolume"},
        Names{"пол", "sex", "gender"},
        Names{"обращение", "формаобращения", "address"},
        Names{"лояльность", "периоды", "периодылояльности", "loyalty", "periods"},
        Names{"телефон", "whatsapp", "тел", "phone", "мобильный", "номертелефона", "ватсап"},
        Names{"telegram", "телеграм", "телеграмм", "tg"},
    };
    return names;
}

std::optional<TTeamField> fieldNamed(std::string_view cell)
{
    // The whole key must equal a name: "Объем" is the volume, "Объем продаж" is nothing. A blank
    // cell gives an empty key, which no list holds.
    const std::string key = headerKey(cell);
    for (int field = 0; field < TeamFieldCount; ++field) {
        const Names &names = headerNames()[std::size_t(field)];
        if (std::find(names.begin(), names.end(), key) != names.end())
            return TTeamField(field);
    }
    return std::nullopt;
}

bool findHeader(const TTableRows &rows, TTeamColumns &columns)
{
    // One matching cell is enough to make a row the header, even if a later row would match more.
    // Without a match `columns` stays as it came.
    for (std::size_t row = 0; row < std::min(rows.size(), HeaderSearchRows); ++row) {
        TTeamColumns found;
        bool any = false;
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const auto field = fieldNamed(rows[row][column]);
            // Where two columns name the same field, such as "Телефон" and "WhatsApp", the
            // leftmost keeps it.
            if (field && found[*field] == NoColumn) {
                found[*field] = int(column);
                any = true;
            }
        }
        if (any) {
            found.HeaderRow = int(row);
            columns = found;
            return true;
        }
    }
    return false;
}

// What the cells of a column mostly are.
using CellTest = std::function<bool(std::string_view)>;

bool mostly(const TTableRows &rows, std::size_t firstRow, std::size_t column, const CellTest &test)
{
    std::size_t filled = 0;
    std::size_t passing = 0;
    for (std::size_t row = firstRow; row < std::min(rows.size(), firstRow + SampledRows); ++row) {
        // Rows may differ in length; a row too short for the column counts as a blank cell,
        // neither for nor against.
        if (column >= rows[row].size() || TrimControls(rows[row][column]).empty())
            continue;
        ++filled;
        if (test(TrimControls(rows[row][column])))
            ++passing;
    }
    // Three fifths in whole numbers: 3 of 5 passes (15 >= 15), 5 of 9 doesn't (25 < 27). Without
    // the check on `filled`, a blank column would pass every test, as 0 >= 0.
    return filled > 0 && passing * 5 >= filled * 3;
}

// A row count (1, 2, 3...) or a partner's number, not a volume.
bool countsOrNumbers(const TTableRows &rows, std::size_t firstRow, std::size_t column,
                     const TFormatSettings &format)
{
    // Both start true and each filled cell can only clear them. A cell that parses to NAN clears
    // both, since NAN equals nothing, itself included.
    bool counting = true;
    bool longNumbers = true;
    std::size_t seen = 0;
    for (std::size_t row = firstRow; row < std::min(rows.size(), firstRow + SampledRows); ++row) {
        if (column >= rows[row].size())
            continue;
        const std::string_view cell = TrimControls(rows[row][column]);
        if (cell.empty())
            continue;
        const double value = ParseNumber(cell, NAN, format);
        // Compared with the filled cells seen, not with the row's index, so a count goes on over
        // blank rows: 1, 2, blank, 3 is still a count.
        counting = counting && value == double(seen + 1);
        longNumbers = longNumbers && cell.size() >= 6 && value == std::floor(value);
        ++seen;
    }
    // A single cell proves nothing: a lone "1" may well be a volume.
    return seen > 1 && (counting || longNumbers);
}

std::size_t widthOf(const TTableRows &rows)
{
    std::size_t width = 0;
    for (const auto &row : rows)
        width = std::max(width, row.size());
    return width;
}

void findByCells(const TTableRows &rows, const TFormatSettings &format, TTeamColumns &columns)
{
    // NoColumn is -1, so a table without a header is sampled from its row 0.
    const std::size_t firstRow = std::size_t(columns.HeaderRow + 1);
    const auto taken = [&](std::size_t column) {
        return std::find(columns.Column.begin(), columns.Column.end(), int(column)) !=
               columns.Column.end();
    };
    // Gives a field the leftmost free column that passes, unless the header has named one. `also`
    // looks at the column as a whole and runs after the cell test has passed.
    const auto take = [&](TTeamField field, const CellTest &test,
                          const std::function<bool(std::size_t)> &also = {}) {
        if (columns[field] != NoColumn)
            return;
        for (std::size_t column = 0; column < widthOf(rows); ++column) {
            if (!taken(column) && mostly(rows, firstRow, column, test) && (!also || also(column))) {
                columns[field] = int(column);
                return;
            }
        }
    };
    // The order matters, as each column taken is out of reach for the calls below: the loose tests
    // for a number and for words come last, or they could claim a column that a narrower test
    // recognises. Loyalty has no test here, so it gets a column from the header alone.
    take(TTeamField::Phone,
         [](std::string_view cell) { return !InternationalPhone(cell).empty(); });
    take(TTeamField::Telegram, [](std::string_view cell) {
        return cell.starts_with('@') || cell.find("t.me/") != std::string_view::npos;
    });
    take(TTeamField::Sex, [](std::string_view cell) { return SexOfCell(cell).has_value(); });
    take(TTeamField::Address,
         [](std::string_view cell) { return InformalOfCell(cell).has_value(); });
    // Cell by cell, 1, 2, 3 are good volumes; it takes a look at the whole column to tell a row
    // count from them.
    take(
        TTeamField::Volume,
        [&](std::string_view cell) { return VolumeOfCell(cell, format).has_value(); },
        [&](std::size_t column) { return !countsOrNumbers(rows, firstRow, column, format); });
    take(TTeamField::Name, [&](std::string_view cell) {
        return !VolumeOfCell(cell, format).has_value() && HasLetter(cell);
    });
}

// The text cut after `length` characters, with "…" where it was longer.
std::string cutCaption(std::string text, std::size_t length)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool characterStarts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        // UTF-8 continuation bytes aren't counted, so the cut falls between characters. With a
        // length of 40, the start of the 41st character triggers it; a text of exactly 40 comes
        // back unchanged.
        if (characterStarts && characters++ == length) {
            text.resize(at);
            return text + "…";
        }
    }
    return text;
}

} // namespace

TTeamColumns FindTeamColumns(const TTableRows &rows, const TFormatSettings &format)
{
    TTeamColumns columns;
    findHeader(rows, columns);
    findByCells(rows, format, columns);
    return columns;
}

std::string_view TeamFieldCaption(TTeamField field)
{
    switch (field) {
    case TTeamField::Name: return "имя";
    case TTeamField::Volume: return "объем";
    case TTeamField::Sex: return "пол";
    case TTeamField::Address: return "обращение";
    case TTeamField::Loyalty: return "лояльность";
    case TTeamField::Phone: return "телефон";
    case TTeamField::Telegram: return "Telegram";
    }
    return {};
}

std::string DescribeTeamColumns(const TTableRows &rows, const TTeamColumns &columns)
{
    std::string text;
    for (int field = 0; field < TeamFieldCount; ++field) {
        const int column = columns.Column[std::size_t(field)];
        if (column == NoColumn)
            continue;
        text += std::string(TeamFieldCaption(TTeamField(field))) + ": столбец " +
                std::to_string(column + 1);
        const auto header = std::size_t(columns.HeaderRow);
        // The check for NoColumn must come first: `header` is then a huge index. The header row
        // may also be shorter than the column's number.
        if (columns.HeaderRow != NoColumn && std::size_t(column) < rows[header].size())
            text += " «" + std::string(TrimControls(rows[header][std::size_t(column)])) + "»";
        text += "\n";
    }
    return text;
}

std::vector<std::string> TeamColumnCaptions(const TTableRows &rows, const TTeamColumns &columns)
{
    std::size_t listed = std::min(widthOf(rows), MaxListedColumns);
    // Raises the count so that a taken column can be shown as chosen: in a table 150 wide with the
    // phone at index 120, 121 are listed. NoColumn adds 0 and changes nothing.
    for (const int column : columns.Column)
        listed = std::max(listed, std::size_t(column + 1));
    std::vector<std::string> captions(listed);
    // The captions are empty here, but their number still tells how many columns to offer.
    if (columns.HeaderRow == NoColumn || std::size_t(columns.HeaderRow) >= rows.size())
        return captions;
    const std::vector<std::string> &header = rows[std::size_t(columns.HeaderRow)];
    for (std::size_t column = 0; column < std::min(listed, header.size()); ++column)
        captions[column] = cutCaption(CollapsedBlanks(header[column]), MaxColumnCaption);
    return captions;
}
