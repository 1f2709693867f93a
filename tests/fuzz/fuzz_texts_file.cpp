// Fuzz target: any bytes as a texts file. A file read gives texts of valid UTF-8 with no null,
// none longer than the limit, that the program writes and reads back unchanged; loading it over
// the built-in texts gives the same texts, and its question is valid UTF-8 too.
#include "TextEncoding.h"
#include "TextsFile.h"
#include "Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const TDecodedTextFile decoded = DecodeTextFile(bytes);
    check(decoded.Error.empty() ? IsValidUtf8(decoded.Text) : decoded.Text.empty());

    const TTextsFileReading reading = ReadTextsFile(bytes);
    const TTextsFileLoad load = LoadTextsFile(BuiltInReportTexts(), bytes);
    check(load.Error == reading.Error && IsValidUtf8(load.Error));
    if (!reading.Texts)
        return 0;
    check(load.Texts == *reading.Texts && IsValidUtf8(load.Question));
    check(load.ChangesAnything == (*reading.Texts != BuiltInReportTexts()));
    for (const std::string &text : reading.Texts->Texts)
        check(IsValidUtf8(text) && text.find('\0') == std::string::npos &&
              Utf8Length(text) <= MaxTextCharacters);
    const TTextsFileReading again = ReadTextsFile(FormatTextsFile(*reading.Texts));
    check(again.Texts && *again.Texts == *reading.Texts);
    return 0;
}
