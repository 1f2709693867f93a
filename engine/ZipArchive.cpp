// A zip archive's central directory and its entries, inflated with zlib within a limit.
#include "ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace {

// Finds the directory at the end of a zip archive, lists its entries by name, and unpacks single
// entries on request. The constructor fills the list, and Read then goes from an entry to its
// local header and on to its data, which is copied or handed to inflated. Both ways of unpacking
// draw on one budget for the whole archive. The first error stays: after it Read gives nothing
// more, so a caller may make several reads and ask for the error once.
constexpr std::uint32_t EndOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t DirectoryEntrySignature = 0x02014b50;
constexpr std::uint32_t LocalHeaderSignature = 0x04034b50;
constexpr std::size_t EndOfDirectorySize = 22;
// The comment's length is a two-byte field, which bounds the search for the end record.
constexpr std::size_t MaxCommentSize = 0xFFFF;
constexpr std::size_t DirectoryEntrySize = 46;
constexpr std::size_t LocalHeaderSize = 30;

// Also the answer to a compression method other than 0 and 8.
const std::string damaged = "Книга Excel повреждена: ее не удалось прочитать.";

// Little-endian numbers at an offset, zero past the end.
std::uint32_t number(std::string_view bytes, std::size_t at, int size)
{
    // Goes from the highest byte down: 50 4B 05 06 gives 0x06054B50. Zeros past the end let a
    // signature test fail without reading outside the bytes.
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        const std::size_t index = at + std::size_t(i);
        value = value << 8 | (index < bytes.size() ? static_cast<unsigned char>(bytes[index]) : 0);
    }
    return value;
}

std::size_t endOfDirectory(std::string_view bytes)
{
    if (bytes.size() < EndOfDirectorySize)
        return std::string_view::npos;
    const std::size_t lowest = bytes.size() > EndOfDirectorySize + MaxCommentSize
                                   ? bytes.size() - EndOfDirectorySize - MaxCommentSize
                                   : 0;
    // Searches backwards, as a comment may follow the record. The decrement comes after the
    // comparison, so both the last possible position and lowest itself are tried.
    for (std::size_t at = bytes.size() - EndOfDirectorySize + 1; at-- > lowest;)
        if (number(bytes, at, 4) == EndOfDirectorySignature)
            return at;
    return std::string_view::npos;
}

} // namespace

TZipArchive::TZipArchive(std::string_view bytes, std::size_t maxEntries,
                         std::size_t maxInflatedBytes)
    : bytes(bytes), inflatedBudget(maxInflatedBytes)
{
    const std::size_t end = endOfDirectory(bytes);
    if (end == std::string_view::npos) {
        error = damaged;
        return;
    }
    const std::size_t count = number(bytes, end + 10, 2);
    if (count > maxEntries) {
        error = "В книге Excel слишком много частей: такую книгу программа не читает.";
        return;
    }
    std::size_t at = number(bytes, end + 16, 4);
    for (std::size_t i = 0; i < count; ++i) {
        // Tested for each entry, since the count and the sizes come from the file and may lead
        // past its end.
        if (at + DirectoryEntrySize > bytes.size() ||
            number(bytes, at, 4) != DirectoryEntrySignature) {
            error = damaged;
            return;
        }
        const std::size_t nameSize = number(bytes, at + 28, 2);
        const std::size_t extraSize = number(bytes, at + 30, 2);
        const std::size_t commentSize = number(bytes, at + 32, 2);
        TEntry entry;
        entry.Encrypted = (number(bytes, at + 8, 2) & 1) != 0;
        entry.Method = int(number(bytes, at + 10, 2));
        // Taken from the directory because a local header may hold zero here when the archive was
        // written as a stream.
        entry.CompressedSize = number(bytes, at + 20, 4);
        entry.LocalHeader = number(bytes, at + 42, 4);
        // Of two entries with one name, the later one stays.
        entries[std::string(
            bytes.substr(std::min(at + DirectoryEntrySize, bytes.size()), nameSize))] = entry;
        at += DirectoryEntrySize + nameSize + extraSize + commentSize;
    }
}

std::optional<std::string> TZipArchive::Read(const std::string &name)
{
    const auto found = entries.find(name);
    // An absent name gives nothing but sets no error, so the caller can tell a missing part from a
    // damaged one.
    if (!error.empty() || found == entries.end())
        return std::nullopt;
    const TEntry &entry = found->second;
    if (entry.Encrypted) {
        error = "Книга Excel защищена паролем: снимите защиту в Excel и сохраните книгу снова.";
        return std::nullopt;
    }
    const std::size_t header = entry.LocalHeader;
    if (header + LocalHeaderSize > bytes.size() ||
        number(bytes, header, 4) != LocalHeaderSignature) {
        error = damaged;
        return std::nullopt;
    }
    // The local header has its own name and extra lengths, which may differ from the directory's.
    const std::size_t start =
        header + LocalHeaderSize + number(bytes, header + 26, 2) + number(bytes, header + 28, 2);
    // Once start is known to be inside, the subtraction cannot wrap below zero.
    if (start > bytes.size() || entry.CompressedSize > bytes.size() - start) {
        error = damaged;
        return std::nullopt;
    }
    const std::string_view data = bytes.substr(start, entry.CompressedSize);
    if (entry.Method == 0) {
        if (data.size() > inflatedBudget) {
            error =
                "Книга Excel в распакованном виде больше 50 МБ: такую книгу программа не читает.";
            return std::nullopt;
        }
        inflatedBudget -= data.size();
        return std::string(data);
    }
    if (entry.Method != 8) {
        error = damaged;
        return std::nullopt;
    }
    return inflated(data);
}

std::optional<std::string> TZipArchive::inflated(std::string_view data)
{
    z_stream stream{};
    // Negative window bits mean raw deflate data, as zip stores it, without a zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        error = damaged;
        return std::nullopt;
    }
    std::string out;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    constexpr std::size_t chunk = 256 * 1024;
    int result = Z_OK;
    while (result == Z_OK) {
        // A part that has filled the rest of the budget without reaching its end is refused. With
        // 300 KB left, the rounds get 256 KB and then 44 KB of room.
        if (out.size() >= inflatedBudget) {
            inflateEnd(&stream);
            error =
                "Книга Excel в распакованном виде больше 50 МБ: такую книгу программа не читает.";
            return std::nullopt;
        }
        const std::size_t room = std::min(chunk, inflatedBudget - out.size());
        const std::size_t before = out.size();
        out.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        stream.avail_out = uInt(room);
        result = inflate(&stream, Z_NO_FLUSH);
        // Cuts off the room that inflate left unused, so the size counts real output only.
        out.resize(before + room - stream.avail_out);
        // No input is left and the stream has not ended: the data is cut short, and the test after
        // the loop reports it.
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
        if (result == Z_BUF_ERROR)
            result = Z_OK;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        error = damaged;
        return std::nullopt;
    }
    // Charged only on success; a failure sets the error, which ends all reading anyway.
    inflatedBudget -= out.size();
    return out;
}
