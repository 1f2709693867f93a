// Messenger links with the message as their text.
#include "MessengerLinks.h"

namespace {

// The ranges are spelled out because isalnum would answer by the C locale. The bytes of a
// multi-byte UTF-8 character match none of them, so PercentEncoded writes each as %XX.
bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// A CR before LF would show in some chats as a blank line of its own.
std::string withLfLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    // Only a CR directly before an LF goes: "a\r\nb" becomes "a\nb", while a lone CR, or one that
    // ends the text, stays.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            result += text[i];
    return result;
}

} // namespace

std::string PercentEncoded(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() * 3);
    for (const char c : text) {
        if (isUnreserved(c)) {
            result += c;
            continue;
        }
        // Where char is signed, a byte above 0x7F is negative and would index before the table; as
        // unsigned, 0xD0 gives "%D0".
        const auto byte = static_cast<unsigned char>(c);
        result += '%';
        result += hex[byte >> 4];
        result += hex[byte & 0xF];
    }
    return result;
}

std::string WhatsAppLink(std::string_view phoneDigits, std::string_view message)
{
    // The phone goes in unencoded, so it must be bare digits already.
    return "https://wa.me/" + std::string(phoneDigits) +
           "?text=" + PercentEncoded(withLfLineEnds(message));
}

std::string TelegramShareLink(std::string_view message)
{
    return "https://t.me/share/url?url=&text=" + PercentEncoded(withLfLineEnds(message));
}

std::string TelegramChatLink(std::string_view handle, std::string_view message)
{
    return "https://t.me/" + PercentEncoded(handle) +
           "?text=" + PercentEncoded(withLfLineEnds(message));
}
