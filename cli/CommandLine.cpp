// Reads the command-line report's arguments into report inputs.
#include "CommandLine.h"

#include <charconv>
#include <climits>
#include <functional>
#include <map>

namespace {

// Any integer is a loyalty index; one beyond the range of int is as far out of
// the tiers as INT_MAX or INT_MIN.
std::optional<int> loyaltyIndex(const std::string &text)
{
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range || value > INT_MAX)
        return negative ? INT_MIN : INT_MAX;
    return int(negative ? -value : value);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        unsigned code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

using ValueSetter = std::function<bool(CommandLine &, const std::string &)>;
using FlagSetter = std::function<void(CommandLine &)>;

const std::map<std::string, ValueSetter> &valueOptions()
{
    static const std::map<std::string, ValueSetter> options{
        {"--pv", [](CommandLine &c, const std::string &v) { return c.inputs.PvText = v, true; }},
        {"--name",
         [](CommandLine &c, const std::string &v) { return c.inputs.PartnerName = v, true; }},
        {"--currency",
         [](CommandLine &c, const std::string &v) { return c.inputs.CurrencyText = v, true; }},
        {"--unit-price",
         [](CommandLine &c, const std::string &v) { return c.inputs.UnitPriceText = v, true; }},
        {"--gift-price",
         [](CommandLine &c, const std::string &v) { return c.inputs.GiftPriceText = v, true; }},
        {"--locale", [](CommandLine &c, const std::string &v) { return c.localeName = v, true; }},
        {"--loyalty",
         [](CommandLine &c, const std::string &v) {
             const auto index = loyaltyIndex(v);
             if (index)
                 c.inputs.LoyaltyIndex = *index;
             return index.has_value();
         }},
    };
    return options;
}

const std::map<std::string, FlagSetter> &flagOptions()
{
    static const std::map<std::string, FlagSetter> options{
        {"--informal", [](CommandLine &c) { c.inputs.Informal = true; }},
        {"--formal", [](CommandLine &c) { c.inputs.Informal = false; }},
        {"--female", [](CommandLine &c) { c.inputs.Female = true; }},
        {"--male", [](CommandLine &c) { c.inputs.Female = false; }},
        {"--help", [](CommandLine &c) { c.action = CommandLine::Action::Help; }},
        {"--version", [](CommandLine &c) { c.action = CommandLine::Action::Version; }},
    };
    return options;
}

CommandLine failure(std::string reason)
{
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = std::move(reason);
    return result;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // Shown back in the message only once known to be readable text.
        if (!validUtf8(argument))
            return failure("аргумент " + std::to_string(i + 1) + " не в кодировке UTF-8");
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (const auto flag = flagOptions().find(name); flag != flagOptions().end()) {
            if (equals != std::string::npos)
                return failure("параметр «" + name + "» не принимает значения");
            flag->second(result);
            continue;
        }
        const auto option = valueOptions().find(name);
        if (option == valueOptions().end())
            return failure(argument.starts_with("-") ? "неизвестный параметр «" + argument + "»"
                                                     : "лишний аргумент «" + argument + "»");
        std::string value;
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            return failure("для параметра «" + name + "» нужно значение");
        if (!option->second(result, value))
            return failure("«" + value + "» для параметра «" + name + "» не целое число");
    }
    return result;
}

std::string UsageText()
{
    const std::string currency(DefaultCurrencyText);
    const std::string unitPrice(DefaultUnitPriceText);
    const std::string giftPrice(DefaultGiftPriceText);
    return "Использование: brimora-report [ПАРАМЕТРЫ]\n"
           "Пишет в стандартный вывод сообщение о бонусах Brimora за личный объем.\n"
           "\n"
           "  --pv=ТЕКСТ          личный объем в PV (по умолчанию пусто)\n"
           "  --name=ТЕКСТ        имя партнера, к которому обращено сообщение\n"
           "  --informal          обращение на \"ты\" (по умолчанию)\n"
           "  --formal            обращение на \"Вы\"\n"
           "  --female            партнер - женщина (по умолчанию)\n"
           "  --male              партнер - мужчина\n"
           "  --loyalty=N         уровень лояльности Solmerit: 1-4 (5%, 10%, 15%, 20%),\n"
           "                      0 - не считать (по умолчанию)\n"
           "  --currency=ТЕКСТ    обозначение валюты (по умолчанию \"" +
           currency +
           "\")\n"
           "  --unit-price=ТЕКСТ  стоимость одной у.е. (по умолчанию " +
           unitPrice +
           ")\n"
           "  --gift-price=ТЕКСТ  стоимость одного подарочного бонуса (по умолчанию " +
           giftPrice +
           ")\n"
           "  --locale=ИМЯ        региональный формат чисел: ru_RU, en_US, de_DE, C ...\n"
           "                      (по умолчанию формат из окружения)\n"
           "  --help              показать эту справку и выйти\n"
           "  --version           показать версию и выйти\n"
           "\n"
           "Значение можно писать после знака = или отдельным аргументом.\n";
}

CommandResult RunCommandLine(const std::vector<std::string> &arguments,
                             const FormatLookup &formatFor)
{
    const auto usageError = [](const std::string &reason) {
        return CommandResult{2, {}, "brimora-report: " + reason + "\n\n" + UsageText()};
    };
    const CommandLine command = ParseCommandLine(arguments);
    switch (command.action) {
    case CommandLine::Action::Error: return usageError(command.error);
    case CommandLine::Action::Help: return {0, UsageText(), {}};
    case CommandLine::Action::Version: return {0, "brimora-report " BRIMORA_VERSION "\n", {}};
    case CommandLine::Action::Report: break;
    }
    const std::optional<TFormatSettings> format = formatFor(command.localeName);
    if (!format)
        return usageError("неизвестный региональный формат «" + command.localeName.value_or("") +
                          "»");
    return {0, BuildReport(command.inputs, *format), {}};
}
