// Links that open a messenger with a message ready to send, so no front end builds them.
#pragma once

#include <string>
#include <string_view>

// Every byte but the unreserved ASCII characters (letters, digits, "-", ".", "_", "~") as %XX.
std::string PercentEncoded(std::string_view text);

// https://wa.me/<digits>?text=<message>: WhatsApp's chat with the number (international
// digits, as InternationalPhone gives them) with the message typed in. Line ends go as LF, as a
// chat writes them.
std::string WhatsAppLink(std::string_view phoneDigits, std::string_view message);

// https://t.me/share/url?url=&text=<message>: Telegram's share, which asks for the chat.
std::string TelegramShareLink(std::string_view message);

// https://t.me/<user name>?text=<message>: Telegram's chat with the user (her name without "@",
// as TelegramHandle gives it) with the message typed in.
std::string TelegramChatLink(std::string_view handle, std::string_view message);
