// The first sheet of a workbook: its zip entries, shared strings and cells.
#include "XlsxSheet.h"

#include "Utf8.h"
#include "ZipArchive.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// One tag of XML: its name without prefix ("x:c" gives "c"), its attributes' text.
struct TXmlTag {
    // Both views point into the scanned document and hold only while it lives.
    std::string_view Name;
    std::string_view Attributes;
    bool Closing = false;
    bool SelfClosing = false;
};

// Walks the tags of a document written by a program; a DTD is refused, never read.
class TXmlScanner
{
public:
    explicit TXmlScanner(std::string_view xml) : xml(xml) {}

    bool HasDtd() const { return xml.find("<!DOCTYPE") != std::string_view::npos; }

    // The next tag, with the text before it in `text`; false at the end.
    bool Next(TXmlTag &tag, std::string_view &text)
    {
        while (at < xml.size()) {
            const std::size_t open = xml.find('<', at);
            const std::size_t textEnd = open == std::string_view::npos ? xml.size() : open;
            text = xml.substr(at, textEnd - at);
            if (open == std::string_view::npos) {
                at = xml.size();
                return false;
            }
            // These constructs give no tag: the walk goes on after the next '>'.
            if (xml.substr(open).starts_with("<?") || xml.substr(open).starts_with("<!")) {
                const std::size_t close = xml.find('>', open);
                at = close == std::string_view::npos ? xml.size() : close + 1;
                continue;
            }
            const std::size_t close = xml.find('>', open);
            // A tag cut off by the end of the document ends the walk, as the end itself does.
            if (close == std::string_view::npos) {
                at = xml.size();
                return false;
            }
            // With x:c r="B3"/ between the brackets, the slash is taken off first, then the name
            // becomes c and the attributes keep their leading blank, which attribute() accepts as
            // the start of a word.
            std::string_view inside = xml.substr(open + 1, close - open - 1);
            at = close + 1;
            tag = {};
            tag.Closing = inside.starts_with('/');
            if (tag.Closing)
                inside.remove_prefix(1);
            tag.SelfClosing = inside.ends_with('/');
            if (tag.SelfClosing)
                inside.remove_suffix(1);
            const std::size_t nameEnd = inside.find_first_of(" \t\r\n");
            std::string_view name = inside.substr(0, nameEnd);
            if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
                name.remove_prefix(colon + 1);
            tag.Name = name;
            tag.Attributes =
                nameEnd == std::string_view::npos ? std::string_view() : inside.substr(nameEnd);
            return true;
        }
        return false;
    }

private:
    std::string_view xml;
    std::size_t at = 0;
};

// The value of an attribute (name="value"), its entities not read: the names used here hold none.
std::string_view attribute(std::string_view attributes, std::string_view name)
{
    for (std::size_t at = attributes.find(name); at != std::string_view::npos;
         at = attributes.find(name, at + 1)) {
        // The name must start a word: looking for t in style="2" t="s" passes over the t inside
        // style. A colon counts as a start too, so id finds r:id.
        const bool startsWord = at == 0 || attributes[at - 1] == ' ' || attributes[at - 1] == ':' ||
                                attributes[at - 1] == '\t' || attributes[at - 1] == '\n';
        std::size_t i = at + name.size();
        if (!startsWord || i >= attributes.size() || attributes[i] != '=')
            continue;
        // Zero stands for a quote past the end, and the test below turns it down.
        const char quote = i + 1 < attributes.size() ? attributes[i + 1] : 0;
        const std::size_t end = attributes.find(quote, i + 2);
        if ((quote == '"' || quote == '\'') && end != std::string_view::npos)
            return attributes.substr(i + 2, end - i - 2);
    }
    return {};
}

// Text with XML's five entities and character references read; nothing else is expanded.
std::string unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without leading zeros the longest reference in range, &#x10FFFF; or &#1114111;, has its
        // semicolon 9 places after the ampersand. One more than 10 away leaves the ampersand as
        // plain text.
        const std::size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        if (semicolon == std::string_view::npos || semicolon - i > 10) {
            out += text[i];
            continue;
        }
        const std::string_view name = text.substr(i + 1, semicolon - i - 1);
        static constexpr std::pair<std::string_view, char> named[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool done = false;
        for (const auto &[entity, c] : named)
            if (name == entity) {
                out += c;
                done = true;
            }
        if (!done && name.starts_with('#')) {
            const bool hex = name.size() > 1 && name[1] == 'x';
            unsigned long code = 0;
            const std::string_view digits = name.substr(hex ? 2 : 1);
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // The digits must be read to their end and name a code point that AppendUtf8 can
            // write; otherwise the reference stays as written, as &#0; does.
            done = error == std::errc() && end == digits.data() + digits.size() && code > 0 &&
                   code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
            if (done)
                AppendUtf8(out, char32_t(code));
        }
        // Going on after the semicolon keeps a result from being read again: &amp;lt; gives &lt;
        // and not a bare bracket.
        if (done)
            i = semicolon;
        else
            out += text[i];
    }
    return out;
}

// The text of every <t> inside each <si>: a shared string, also one written in runs.
std::vector<std::string> sharedStrings(std::string_view xml)
{
    std::vector<std::string> strings;
    TXmlScanner scanner(xml);
    TXmlTag tag;
    std::string_view text;
    bool inText = false;
    bool inPhonetic = false;
    while (scanner.Next(tag, text)) {
        // The scanner gives the text before a tag, so it is added while the flags still describe
        // the place it stood in. Text within rPh is left out of the string.
        if (inText && !inPhonetic && !strings.empty())
            strings.back() += unescaped(text);
        // An si without text adds an empty string too: cells name their strings by position, and a
        // skipped one would shift all that follow.
        if (tag.Name == "si" && !tag.Closing)
            strings.emplace_back();
        else if (tag.Name == "t")
            inText = !tag.Closing && !tag.SelfClosing;
        else if (tag.Name == "rPh")
            inPhonetic = !tag.Closing && !tag.SelfClosing;
    }
    return strings;
}

// "B3" gives column 1; -1 where the reference has no letters.
int columnOf(std::string_view reference)
{
    int column = 0;
    std::size_t letters = 0;
    // Base 26 with A as 1: "AB" gives 1 * 26 + 2 = 28, so column 27. Stopping after three letters
    // keeps the column at 18277 or less, which bounds how wide endCell can make a row.
    for (; letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z' &&
           letters < 3;
         ++letters)
        column = column * 26 + (reference[letters] - 'A' + 1);
    return letters == 0 ? -1 : column - 1;
}

// Builds the rows as the tags go by: a row tag opens a row, a c tag fixes the column and type, the
// text within v or an inline t gathers in value, and the end of the cell stores it. The strings
// are held by reference and must outlive the reader.
class TSheetReader
{
public:
    TSheetReader(const std::vector<std::string> &strings, std::size_t maxRows)
        : strings(strings), maxRows(maxRows)
    {
    }

    TXlsxSheet Read(std::string_view xml)
    {
        TXmlScanner scanner(xml);
        TXmlTag tag;
        std::string_view text;
        while (!sheet.TooManyRows && scanner.Next(tag, text)) {
            // This text stood before the tag, so it is taken before the tag can change inValue.
            // Appending joins the several t runs of one inline string.
            if (inValue)
                value += text;
            if (tag.Name == "row" && !tag.Closing)
                startRow(attribute(tag.Attributes, "r"));
            else if (tag.Name == "c" && !tag.Closing)
                startCell(tag);
            else if (tag.Name == "c" && tag.Closing)
                endCell();
            else if (tag.Name == "v" || (tag.Name == "t" && type == "inlineStr"))
                inValue = !tag.Closing && !tag.SelfClosing;
        }
        // The rows are moved out, so a reader serves for one Read.
        return std::move(sheet);
    }

private:
    // A missing or unreadable number leaves the next row in place. With two rows held, r="5" makes
    // five, the third and fourth empty, while r="1" gives row 3: rows already read are not opened
    // again.
    void startRow(std::string_view number)
    {
        std::size_t row = sheet.Rows.size() + 1;
        std::from_chars(number.data(), number.data() + number.size(), row);
        row = std::max(row, sheet.Rows.size() + 1);
        // Tested before the resize, so a huge row number allocates nothing. Skipped rows count
        // towards the limit, and Read stops at the flag.
        if (row > maxRows) {
            sheet.TooManyRows = true;
            return;
        }
        sheet.Rows.resize(row);
    }

    void startCell(const TXmlTag &tag)
    {
        // A cell ahead of the first row tag still needs a row to stand in.
        if (sheet.Rows.empty())
            sheet.Rows.emplace_back();
        std::vector<std::string> &row = sheet.Rows.back();
        const int referenced = columnOf(attribute(tag.Attributes, "r"));
        // A cell without a reference goes right after the last one of its row.
        column = referenced >= 0 ? std::size_t(referenced) : row.size();
        type = attribute(tag.Attributes, "t");
        value.clear();
        // No closing tag will follow, so the cell is stored here, with empty text.
        if (tag.SelfClosing)
            endCell();
    }

    void endCell()
    {
        std::vector<std::string> &row = sheet.Rows.back();
        // The row only grows: a cell that comes out of order must not cut off those to its right.
        if (row.size() <= column)
            row.resize(column + 1);
        std::string text = unescaped(value);
        if (type == "s") {
            // The value is a position in the shared strings: "2" takes the third. The start value
            // is one past the last, so an unreadable number gives an empty cell, as one out of
            // range does.
            std::size_t index = strings.size();
            std::from_chars(text.data(), text.data() + text.size(), index);
            text = index < strings.size() ? strings[index] : std::string();
        }
        row[column] = std::move(text);
        value.clear();
        inValue = false;
    }

    const std::vector<std::string> &strings;
    std::size_t maxRows;
    TXlsxSheet sheet;
    std::size_t column = 0;
    // A view into the XML given to Read, valid while that text lives.
    std::string_view type;
    std::string value;
    bool inValue = false;
};

// The first sheet's part: the workbook's first <sheet>, through the workbook's relationships.
std::string firstSheetPath(TZipArchive &zip)
{
    // Used where either part is absent, the workbook names no sheet id, or no relationship has
    // that id.
    const std::string fallback = "xl/worksheets/sheet1.xml";
    const auto workbook = zip.Read("xl/workbook.xml");
    const auto relationships = zip.Read("xl/_rels/workbook.xml.rels");
    if (!workbook || !relationships)
        return fallback;
    TXmlScanner scanner(*workbook);
    TXmlTag tag;
    std::string_view text;
    std::string_view id;
    // Stops at the first sheet that has an id; the id is a view into the workbook's text.
    while (id.empty() && scanner.Next(tag, text))
        if (tag.Name == "sheet")
            id = attribute(tag.Attributes, "id");
    TXmlScanner links(*relationships);
    while (!id.empty() && links.Next(tag, text)) {
        if (tag.Name != "Relationship" || attribute(tag.Attributes, "Id") != id)
            continue;
        const std::string_view target = attribute(tag.Attributes, "Target");
        // A leading slash counts from the root of the archive, other targets from xl:
        // "worksheets/sheet2.xml" gives "xl/worksheets/sheet2.xml".
        return target.starts_with('/') ? std::string(target.substr(1))
                                       : "xl/" + std::string(target);
    }
    return fallback;
}

// The rows stay empty, so a refusal never comes with part of a table.
TXlsxSheet refused(std::string reason)
{
    TXlsxSheet sheet;
    sheet.Error = std::move(reason);
    return sheet;
}

} // namespace

TXlsxSheet ReadXlsxFirstSheet(std::string_view bytes, std::size_t maxRows)
{
    // The parts read below share this one inflate limit, so their order decides which of them runs
    // out of it.
    TZipArchive zip(bytes, MaxXlsxEntries, MaxXlsxInflatedBytes);
    const std::string path = firstSheetPath(zip);
    // A book without shared strings is accepted: its cells may hold numbers or inline text only.
    const std::string strings = zip.Read("xl/sharedStrings.xml").value_or("");
    const auto sheetXml = zip.Read(path);
    // Asked before the sheet is tested: a failed read also leaves no sheet, and its own reason
    // tells the user more than "no sheet" would.
    if (!zip.Error().empty())
        return refused(zip.Error());
    if (!sheetXml)
        return refused("В книге Excel нет листа с таблицей.");
    if (TXmlScanner(*sheetXml).HasDtd() || TXmlScanner(strings).HasDtd())
        return refused("Книга Excel содержит DTD: такую книгу программа не читает.");
    const std::vector<std::string> shared = sharedStrings(strings);
    return TSheetReader(shared, maxRows).Read(*sheetXml);
}
