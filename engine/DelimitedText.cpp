// CSV and tab-separated text: the separator found, quoted cells read as RFC 4180 has them.
#include "DelimitedText.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

class TRecordReader
{
public:
    TRecordReader(std::string_view text, char separator) : text(text), separator(separator) {}

    bool AtEnd() const { return at >= text.size(); }

    std::vector<std::string> NextRecord()
    {
        std::vector<std::string> cells;
        while (true) {
            cells.push_back(nextCell());
            if (AtEnd())
                return cells;
            const char ended = text[at++];
            if (ended == separator)
                continue;
            if (ended == '\r' && at < text.size() && text[at] == '\n')
                ++at;
            return cells;
        }
    }

private:
    bool endsCell(char c) const { return c == separator || c == '\n' || c == '\r'; }

    // Stops at the separator or line end that follows the cell, or at the end of the text.
    std::string nextCell()
    {
        std::string cell;
        if (at < text.size() && text[at] == '"') {
            ++at;
            while (at < text.size()) {
                const char c = text[at++];
                if (c != '"') {
                    cell += c;
                } else if (at < text.size() && text[at] == '"') {
                    cell += '"';
                    ++at;
                } else {
                    break;
                }
            }
        }
        // Anything after the closing quotation mark, or a cell without one, as it is.
        const std::size_t start = at;
        while (at < text.size() && !endsCell(text[at]))
            ++at;
        cell.append(text.substr(start, at - start));
        return cell;
    }

    std::string_view text;
    char separator;
    std::size_t at = 0;
};

// How many of the first records share the most common number of cells, when that is more than
// one; a title row above the header or blank lines do not count against a separator.
int agreementOf(std::string_view text, char separator)
{
    constexpr int sampled = 20;
    TRecordReader reader(text, separator);
    std::map<std::size_t, int> widths;
    for (int i = 0; i < sampled && !reader.AtEnd(); ++i)
        ++widths[reader.NextRecord().size()];
    int agreeing = 0;
    for (const auto &[width, records] : widths)
        if (width > 1)
            agreeing = std::max(agreeing, records);
    return agreeing;
}

char separatorOf(std::string_view text)
{
    char best = '\t';
    int bestAgreement = 0;
    for (const char candidate : std::array{'\t', ';', ','}) {
        const int agreement = agreementOf(text, candidate);
        if (agreement > bestAgreement) {
            best = candidate;
            bestAgreement = agreement;
        }
    }
    return best;
}

} // namespace

TDelimitedText ReadDelimitedText(std::string_view text, std::size_t maxRows)
{
    TDelimitedText result;
    result.Separator = separatorOf(text);
    TRecordReader reader(text, result.Separator);
    while (!reader.AtEnd()) {
        if (result.Rows.size() == maxRows) {
            result.TooManyRows = true;
            break;
        }
        result.Rows.push_back(reader.NextRecord());
    }
    return result;
}
