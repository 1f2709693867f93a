// Builds without an inflate library (the WebAssembly one) read no workbook, and say so.
#include "XlsxSheet.h"

TXlsxSheet ReadXlsxFirstSheet(std::string_view, std::size_t)
{
    TXlsxSheet sheet;
    sheet.Error = "Книги Excel (.xlsx) здесь не читаются: сохраните книгу в Excel как «CSV "
                  "(разделители - запятые)» и откройте этот файл.";
    return sheet;
}
