// Reading named entries of a zip archive, as an .xlsx workbook is one, within a size limit.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class TZipArchive
{
public:
    // Reads the archive's directory; Error() tells why there is none.
    TZipArchive(std::string_view bytes, std::size_t maxEntries, std::size_t maxInflatedBytes);

    const std::string &Error() const { return error; }

    // The entry's bytes, inflated; nothing where there is no such entry or it cannot be read,
    // and then Error() says why (a missing entry sets none). The limit counts every entry read.
    std::optional<std::string> Read(const std::string &name);

private:
    struct TEntry {
        std::size_t LocalHeader = 0;
        std::size_t CompressedSize = 0;
        int Method = 0;
        bool Encrypted = false;
    };

    std::optional<std::string> inflated(std::string_view data);

    std::string_view bytes;
    std::map<std::string, TEntry> entries;
    std::size_t inflatedBudget;
    std::string error;
};
