// Fuzz target: any bytes as an INI file in the settings' and the texts file's dialect, and as a
// text to write. The lines found follow one another inside the file, every value reads, and a
// text written reads back the same in both dialects.
#include "IniDialect.h"
#include "TextsFile.h"
#include "Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void readLines(std::string_view file, const TIniDialect &dialect)
{
    std::size_t pos = 0;
    std::size_t previousEnd = 0;
    TIniLine line;
    while (NextIniLine(file, pos, line, dialect)) {
        check(previousEnd <= line.Begin && line.Begin < line.End && line.End == pos &&
              pos <= file.size());
        if (line.Equals != std::string_view::npos) {
            check(line.Begin <= line.Equals && line.Equals < line.End);
            ReadIniValue(file.substr(line.Equals + 1, line.End - line.Equals - 1), dialect);
        }
        previousEnd = line.End;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    for (const TIniDialect &dialect : {QSettingsDialect, TextsFileDialect}) {
        readLines(bytes, dialect);
        if (!IsValidUtf8(bytes))
            continue;
        const std::optional<std::u16string> text = ReadIniValue(EncodeIniText(bytes), dialect);
        check(text && Utf8OfIniText(*text) == bytes);
    }
    return 0;
}
