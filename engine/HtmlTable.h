// Reading the first table of HTML, as a browser or a spreadsheet puts a table on the clipboard or
// an office exports one.
#pragma once

#include "DelimitedText.h"

#include <cstddef>
#include <string_view>

struct THtmlTable {
    bool Found = false;       // the text holds a <table>
    TTableRows Rows;          // the rows of the first table, nested tables' text in their cell
    bool TooManyRows = false; // more than the limit: Rows then holds only the first ones
};

// A tolerant reader, not a parser of documents: tags <table>, <tr>, <td>, <th> (with colspan),
// <br> and block ends inside a cell as line breaks, every other tag left out; the entities
// &amp; &lt; &gt; &quot; &apos; &nbsp; and &#NNN; / &#xHH; (a no-break space read as a blank);
// blanks collapsed as a browser shows them. Comments, declarations (a DTD, whose entities are
// never expanded), scripts and styles are skipped.
THtmlTable ReadHtmlTable(std::string_view html, std::size_t maxRows);
