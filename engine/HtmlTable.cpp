// The first table of a piece of HTML, cell by cell.
#include "HtmlTable.h"

#include "RussianLetters.h"
#include "Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace {

// Walks the HTML once from front to back without building a tree. Read hands each stretch of text
// to readText and each "<" to readMarkup, which passes tags on to handle. Text and line breaks
// gather in one cell buffer, which endCell adds to the current row and endRow moves into the
// result. The depth of open tables decides whether a tag shapes the first table or belongs to a
// nested one. Reading stops at the first table's closing tag, past the row limit or at the end of
// the text.
constexpr int MaxColumnSpan = 1000;

struct TTag {
    std::string Name; // lower case, without the slash
    bool Closing = false;
    std::size_t ColumnSpan = 1;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Takes the first number after the word colspan. Zero counts as 1 and 5000 is cut to 1000; a
// number too large for int leaves span at 1, because from_chars then does not touch it.
std::size_t spanOf(std::string_view attributes)
{
    const std::string lower = LowerCase(attributes);
    const auto at = lower.find("colspan");
    if (at == std::string::npos)
        return 1;
    std::size_t digits = lower.find_first_of("0123456789", at);
    if (digits == std::string::npos)
        return 1;
    int span = 1;
    std::from_chars(lower.data() + digits, lower.data() + lower.size(), span);
    return std::size_t(std::clamp(span, 1, MaxColumnSpan));
}

// The character an entity stands for, appended; false for an entity this reader does not know,
// which then stays as written.
bool appendEntity(std::string &out, std::string_view name)
{
    if (name.starts_with('#')) {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string_view digits = name.substr(hex ? 2 : 1);
        unsigned long code = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        // The whole name has to be digits: "#" alone fails as empty, "#12a" because reading ends
        // early, and a number too large for the type by its error.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            return false;
        // Zero, surrogates and numbers past U+10FFFF come out as U+FFFD and still count as known
        // entities.
        const bool usable = code != 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (code == 0xA0)
            out += ' ';
        else
            AppendUtf8(out, usable ? char32_t(code) : U'\uFFFD');
        return true;
    }
    static constexpr std::pair<std::string_view, std::string_view> known[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    for (const auto &[entity, text] : known) {
        if (name == entity) {
            out += text;
            return true;
        }
    }
    return false;
}

class THtmlTableReader
{
public:
    THtmlTableReader(std::string_view html, std::size_t maxRows) : html(html), maxRows(maxRows) {}

    THtmlTable Read()
    {
        while (at < html.size() && !done) {
            if (html[at] == '<')
                readMarkup();
            else
                readText();
        }
        // A cell or row may still be open here, when the HTML breaks off or the table ends without
        // closing its last cell.
        endCell();
        endRow();
        return std::move(result);
    }

private:
    void readText()
    {
        const std::size_t end = std::min(html.find('<', at), html.size());
        if (inCell) {
            for (std::size_t i = at; i < end; ++i) {
                if (html[i] == '&') {
                    const std::size_t semicolon = html.find(';', i);
                    // The semicolon has to lie in the same stretch of text, at most 10 bytes on;
                    // otherwise the ampersand is ordinary text.
                    if (semicolon != std::string_view::npos && semicolon < end &&
                        semicolon - i <= 10 &&
                        appendEntity(cell, html.substr(i + 1, semicolon - i - 1))) {
                        i = semicolon;
                        continue;
                    }
                }
                // Line breaks of the source become blanks, so they are not mistaken for the '\n'
                // that handle adds for a tag.
                cell += isBlank(html[i]) ? ' ' : html[i];
            }
        }
        at = end;
    }

    void skipPast(std::string_view end)
    {
        const std::size_t found = html.find(end, at);
        at = found == std::string_view::npos ? html.size() : found + end.size();
    }

    void readMarkup()
    {
        if (html.substr(at).starts_with("<!--"))
            return skipPast("-->");
        if (html.substr(at).starts_with("<!") || html.substr(at).starts_with("<?"))
            return skipPast(">");
        const TTag tag = readTag();
        // No tag: readTag has already kept the "<" as text and moved on by one byte.
        if (tag.Name.empty())
            return;
        if (!tag.Closing && (tag.Name == "script" || tag.Name == "style"))
            return skipPast("</" + tag.Name);
        handle(tag);
    }

    // Reads "<name attributes>" up to its ">" outside quotation marks; a "<" that starts no tag
    // is text.
    TTag readTag()
    {
        std::size_t i = at + 1;
        TTag tag;
        if (i < html.size() && html[i] == '/') {
            tag.Closing = true;
            ++i;
        }
        const std::size_t nameStart = i;
        while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) != 0))
            ++i;
        if (i == nameStart) {
            if (inCell)
                cell += '<';
            ++at;
            return {};
        }
        tag.Name = LowerCase(html.substr(nameStart, i - nameStart));
        const std::size_t attributesStart = i;
        char quote = 0;
        // A ">" inside quotation marks, as in title="a>b", does not end the tag; an unclosed
        // quotation mark runs it to the end of the HTML.
        for (; i < html.size(); ++i) {
            const char c = html[i];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        tag.ColumnSpan = spanOf(html.substr(attributesStart, i - attributesStart));
        at = std::min(i + 1, html.size());
        return tag;
    }

    void handle(const TTag &tag)
    {
        if (tag.Name == "table") {
            if (!tag.Closing) {
                result.Found = true;
                // A nested table raises this to 2 and its end brings it back to 1, so only the
                // outer closing tag sets done.
                ++depth;
            } else if (depth > 0 && --depth == 0) {
                done = true; // the first table only
            }
            return;
        }
        // Rows and cells of a nested table must not split the outer cell; their text simply runs
        // on in it.
        if (depth != 1) {
            if (inCell && !tag.Closing && tag.Name == "br")
                cell += '\n';
            return;
        }
        if (tag.Name == "tr") {
            // An opening tag ends the previous row too, as HTML allows the closing tags to be left
            // out.
            endCell();
            endRow();
            inRow = !tag.Closing;
        } else if (tag.Name == "td" || tag.Name == "th") {
            endCell();
            if (!tag.Closing) {
                inRow = true;
                inCell = true;
                span = tag.ColumnSpan;
            }
        } else if (inCell &&
                   (tag.Name == "br" || (tag.Closing && (tag.Name == "p" || tag.Name == "div")))) {
            cell += '\n';
        }
    }

    void endCell()
    {
        if (!inCell)
            return;
        row.push_back(collapsed(cell));
        // The columns a cell spans follow as empty cells, so a span of 3 adds two and later cells
        // keep their column.
        for (std::size_t i = 1; i < span; ++i)
            row.emplace_back();
        cell.clear();
        inCell = false;
    }

    void endRow()
    {
        // With no row open there is nothing to add, so a closing tag followed by an opening one
        // does not give an extra row.
        if (!inRow && row.empty())
            return;
        // Tested before adding: exactly maxRows rows are no excess, the next one is.
        if (result.Rows.size() == maxRows) {
            result.TooManyRows = true;
            done = true;
        } else {
            result.Rows.push_back(std::move(row));
        }
        row.clear();
        inRow = false;
    }

    // Blanks collapsed within each line, as a browser shows the cell; line breaks kept.
    static std::string collapsed(const std::string &text)
    {
        std::string out;
        // A blank is written only once a character follows it on the same line, which drops blanks
        // at both ends of a line: "  a  b \n c" becomes "a b\nc". Empty lines go as well.
        bool pendingBlank = false;
        for (const char c : text) {
            if (c == ' ') {
                pendingBlank = true;
                continue;
            }
            if (c == '\n') {
                if (!out.empty() && out.back() != '\n')
                    out += '\n';
                pendingBlank = false;
                continue;
            }
            if (pendingBlank && !out.empty() && out.back() != '\n')
                out += ' ';
            pendingBlank = false;
            out += c;
        }
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }

    std::string_view html;
    std::size_t maxRows;
    std::size_t at = 0;
    THtmlTable result;
    int depth = 0;
    bool done = false;
    bool inRow = false;
    bool inCell = false;
    std::size_t span = 1;
    std::vector<std::string> row;
    std::string cell;
};

} // namespace

THtmlTable ReadHtmlTable(std::string_view html, std::size_t maxRows)
{
    return THtmlTableReader(html, maxRows).Read();
}
