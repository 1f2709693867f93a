// Reads the command-line report's arguments into report inputs.
#include "CommandLine.h"

#include "MoneySettingRows.h"
#include "TeamCommand.h"
#include "TextsFile.h"
#include "Utf8.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

// A loyalty tier: an integer from 0 (none) to 4. Why the text is none, or nothing.
std::string loyaltyProblem(const std::string &text, int &index)
{
    // A sign is cut off before the digits are judged, so "+3" is read as 3; a minus is remembered,
    // because it rules out every tier but zero.
    std::string_view digits = text;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+'))
        digits.remove_prefix(1);
    // Catches an empty value, a lone sign, and anything with a space, point or second sign, such
    // as "3.5" or "--2".
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return "не целое число";
    // Leading zeros aside a tier is a single digit, so no number is too long to judge.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    // With the zeros gone, "007" is judged as "7" and refused by its digit, "10" by its length,
    // "-3" by its sign. "-0" and "000" leave nothing here and pass as zero.
    if (!digits.empty() && (negative || digits.size() > 1 || digits.front() > '4'))
        return "вне диапазона 0-4";
    // The only write to index, reached once every check has passed, so a refused text leaves the
    // caller's tier as it was.
    index = digits.empty() ? 0 : digits.front() - '0';
    return {};
}

// Each answers why it refuses the value, or nothing.
using ValueSetter = std::function<std::string(CommandLine &, const std::string &)>;
using FlagSetter = std::function<void(CommandLine &)>;

// The member is a template argument, not a capture, so one template serves every plain text field.
// The text is stored unparsed and the setter never refuses.
template <auto Field> ValueSetter textOf()
{
    return [](CommandLine &c, const std::string &v) {
        c.inputs.*Field = v;
        return std::string();
    };
}

// The money settings' options, one for each row of the shared table.
void addMoneyOptions(std::map<std::string, ValueSetter> &options)
{
    // emplace does not replace an existing key, so a row whose option is already in the map would
    // be ignored. The member pointer is captured by value, which leaves the setter independent of
    // the loop's row.
    for (const TMoneySettingRow &row : MoneySettingRows)
        options.emplace(row.Option, [input = row.Input](CommandLine &c, const std::string &v) {
            c.inputs.*input = v;
            return std::string();
        });
}

// Built once, on the first call, and returned by reference, so an iterator from one call may be
// compared with end() from another, as ParseCommandLine does.
const std::map<std::string, ValueSetter> &valueOptions()
{
    // The map is filled inside a lambda that is called at once, so the money rows can be added
    // while the finished map stays const.
    static const std::map<std::string, ValueSetter> options = [] {
        std::map<std::string, ValueSetter> all{
            {"--pv", textOf<&ReportInputs::PvText>()},
            {"--name", textOf<&ReportInputs::PartnerName>()},
            {"--locale",
             [](CommandLine &c, const std::string &v) { return c.localeName = v, std::string(); }},
            {"--texts",
             [](CommandLine &c, const std::string &v) { return c.textsPath = v, std::string(); }},
            {"--team",
             [](CommandLine &c, const std::string &v) { return c.teamPath = v, std::string(); }},
            {"--format", [](CommandLine &c,
                            const std::string &v) { return c.outputFormat = v, std::string(); }},
            {"--loyalty",
             [](CommandLine &c, const std::string &v) {
                 // The one setter here that can refuse: the tier goes straight into the inputs,
                 // and the reason travels back to ParseCommandLine.
                 return loyaltyProblem(v, c.inputs.LoyaltyIndex);
             }},
        };
        addMoneyOptions(all);
        return all;
    }();
    return options;
}

// The help's lines for the money settings: each option with its help, the default put in.
std::string moneyOptionsHelp()
{
    // The column where the descriptions in UsageText start: "  --pv=ТЕКСТ" takes 12 characters and
    // 10 spaces follow. Change both together, or the help goes out of line.
    constexpr std::size_t helpColumn = 22;
    std::string lines;
    for (const TMoneySettingRow &row : MoneySettingRows) {
        std::string line = "  " + std::string(row.Option) + "=ТЕКСТ";
        // Cyrillic letters take two bytes each in UTF-8, so size() would pad too little. Capping
        // the length at 20 keeps at least two spaces: a 12-character option gets 10, one of 25
        // gets 2, and the subtraction cannot wrap below zero.
        line.append(helpColumn - std::min(helpColumn - 2, Utf8Length(line)), ' ');
        std::string help(row.OptionHelp);
        // Only the first %1 is filled in; a help text without one is used as it stands.
        if (const std::size_t place = help.find("%1"); place != std::string::npos)
            help.replace(place, 2, row.Default);
        lines += line + help + "\n";
    }
    return lines;
}

// Flags take no value. Paired flags write the same field, so the later one wins: "--informal
// --formal" ends formal. The same goes for the actions, where "--help --version" shows the
// version.
const std::map<std::string, FlagSetter> &flagOptions()
{
    static const std::map<std::string, FlagSetter> options{
        {"--informal", [](CommandLine &c) { c.inputs.Informal = true; }},
        {"--formal", [](CommandLine &c) { c.inputs.Informal = false; }},
        {"--female", [](CommandLine &c) { c.inputs.Female = true; }},
        {"--male", [](CommandLine &c) { c.inputs.Female = false; }},
        {"--print-texts", [](CommandLine &c) { c.action = CommandLine::Action::PrintTexts; }},
        {"--help", [](CommandLine &c) { c.action = CommandLine::Action::Help; }},
        {"--version", [](CommandLine &c) { c.action = CommandLine::Action::Version; }},
    };
    return options;
}

// Starts from a fresh CommandLine, so whatever was parsed before the fault is dropped and only the
// action and the reason count.
CommandLine failure(std::string reason)
{
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = std::move(reason);
    return result;
}

} // namespace

// Goes from left to right and stops at the first fault. A repeated option overwrites its earlier
// value, and --help does not end the parsing, so a bad argument after it still gives an error.
CommandLine ParseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine result;
    // Shown back in a message, or handed on, only once known to be readable text: a value in
    // the argument after its option as much as one after "=".
    const auto notUtf8 = [](std::size_t index) {
        // The index counts from 0, the message from 1.
        return failure("аргумент " + std::to_string(index + 1) + " не в кодировке UTF-8");
    };
    // The body moves i on once more when an option takes the next argument as its value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (!IsValidUtf8(argument))
            return notUtf8(i);
        // Only the first "=" divides, so "--name=a=b" gives the value "a=b". Without one, find
        // returns npos and substr takes the whole argument as the name.
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (const auto flag = flagOptions().find(name); flag != flagOptions().end()) {
            // Tests for the sign, not for text after it, so "--formal=" is refused too.
            if (equals != std::string::npos)
                return failure("параметр «" + name + "» не принимает значения");
            flag->second(result);
            continue;
        }
        const auto option = valueOptions().find(name);
        // The whole argument is quoted, any "=" part included; a leading "-" decides whether it is
        // called an unknown option or a stray argument.
        if (option == valueOptions().end())
            return failure(argument.starts_with("-") ? "неизвестный параметр «" + argument + "»"
                                                     : "лишний аргумент «" + argument + "»");
        // "--name=" gives an empty value and leaves the next argument alone. Without "=", the next
        // argument is taken whatever it looks like, even if it starts with "--", and is checked
        // for UTF-8 first because the loop has not reached it yet.
        std::string value;
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        else if (i + 1 < arguments.size() && IsValidUtf8(arguments[i + 1]))
            value = arguments[++i];
        else if (i + 1 < arguments.size())
            return notUtf8(i + 1);
        else
            return failure("для параметра «" + name + "» нужно значение");
        // The setter's reason ends the sentence, so it must read on from the option's name, as
        // "вне диапазона 0-4" does.
        if (const std::string problem = option->second(result, value); !problem.empty())
            return failure("«" + value + "» для параметра «" + name + "» " + problem);
    }
    return result;
}

// Serves both as the answer to --help on standard output and as the tail of every usage error on
// standard error.
std::string UsageText()
{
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
           "                      0 - не считать (по умолчанию)\n" +
           moneyOptionsHelp() +
           "  --locale=ИМЯ        региональный формат чисел: ru_RU, en_US, de_DE, C ...\n"
           "                      (по умолчанию формат из окружения)\n"
           "  --texts=ФАЙЛ        тексты сообщения из файла текстов (раздел [Texts]; UTF-8,\n"
           "                      UTF-16 или Windows-1251); тексты, которых в файле нет,\n"
           "                      остаются встроенными\n"
           "  --print-texts       вывести тексты сообщения в формате файла текстов и выйти:\n"
           "                      встроенные или из --texts, как основу для правки\n"
           "  --team=ФАЙЛ         сообщение каждому партнеру из таблицы команды (CSV,\n"
           "                      книга Excel .xlsx, текст с табуляциями или HTML-таблица;\n"
           "                      имя, объем, пол,\n"
           "                      обращение, лояльность и контакты - из ее столбцов);\n"
           "                      --formal и --informal задают обращение по умолчанию\n"
           "  --format=ФОРМАТ     вывод для --team: text (по умолчанию), csv или json\n"
           "  --help              показать эту справку и выйти\n"
           "  --version           показать версию и выйти\n"
           "\n"
           "Значение можно писать после знака = или отдельным аргументом.\n";
}

std::string FileReadingProblemText(FileReading::Problem problem, TFileKind kind,
                                   const std::string &path)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a problem is added.
    switch (problem) {
    case FileReading::Problem::Missing: return FileProblemText(TFileProblem::Missing, kind, path);
    case FileReading::Problem::NoAccess: return FileProblemText(TFileProblem::NoAccess, kind, path);
    case FileReading::Problem::Folder: return FileProblemText(TFileProblem::Folder, kind, path);
    case FileReading::Problem::NotAFile: return FileProblemText(TFileProblem::NotAFile, kind, path);
    // None has no wording of its own; callers test for it before asking, and it would otherwise
    // read as unreadable.
    case FileReading::Problem::Unreadable:
    case FileReading::Problem::None: break;
    }
    return FileProblemText(TFileProblem::Unreadable, kind, path);
}

namespace {

// The texts of the report: the built-in ones, or those of the file named with --texts; a
// message in place of the texts when the file cannot be used.
struct LoadedTexts {
    TReportTexts texts;
    // Empty when the texts can be used; RunCommandLine tests this before it touches them.
    std::string error;
};

LoadedTexts loadTexts(const std::optional<std::string> &path, const FileReader &readFile)
{
    // Without a path the reader is never called.
    if (!path)
        return {BuiltInReportTexts(), {}};
    const FileReading file = readFile(*path, MaxTextsFileBytes);
    if (file.problem != FileReading::Problem::None)
        return {{}, FileReadingProblemText(file.problem, TFileKind::Texts, *path)};
    // Not const, so that the texts can be moved out below.
    TTextsFileReading reading = ReadTextsFile(file.bytes);
    if (!reading.Texts)
        return {{}, "файл текстов «" + *path + "» не загружен. " + reading.Error};
    return {std::move(*reading.Texts), {}};
}

} // namespace

std::string OutputFailureMessage(OutputProblem problem, int code)
{
    const auto reason = [&]() -> std::string {
        switch (problem) {
        case OutputProblem::NoSpace: return "на устройстве не осталось места";
        case OutputProblem::ReaderGone: return "читающая программа закрыла канал";
        case OutputProblem::Closed: return "стандартный вывод закрыт";
        case OutputProblem::InputOutput: return "ошибка ввода-вывода";
        case OutputProblem::Other: break;
        }
        // A code of 0 means no number is known, so none is shown; 5 would give "ошибка вывода (код
        // 5)".
        return code != 0 ? "ошибка вывода (код " + std::to_string(code) + ")" : "ошибка вывода";
    };
    return "brimora-report: не удалось вывести текст: " + reason() + "\n";
}

// Arguments, texts, regional format and report come in that order, and the first failure ends the
// run with code 2 and nothing for standard output.
CommandResult RunCommandLine(const std::vector<std::string> &arguments,
                             const FormatLookup &formatFor, const FileReader &readFile)
{
    const auto usageError = [](const std::string &reason) {
        return CommandResult{2, {}, "brimora-report: " + reason + "\n\n" + UsageText()};
    };
    const CommandLine command = ParseCommandLine(arguments);
    // Help and version are answered before any file or format is looked up, so an unusable --texts
    // file or locale name cannot stop them.
    switch (command.action) {
    case CommandLine::Action::Error: return usageError(command.error);
    case CommandLine::Action::Help: return {0, UsageText(), {}};
    case CommandLine::Action::Version: return {0, "brimora-report " BRIMORA_VERSION "\n", {}};
    case CommandLine::Action::Report:
    case CommandLine::Action::PrintTexts: break;
    }
    if (command.outputFormat && !command.teamPath)
        return usageError("параметр «--format» действует только вместе с «--team»");
    // Loaded before the action is tested, because --print-texts prints the texts of the --texts
    // file when one is named.
    const LoadedTexts loaded = loadTexts(command.textsPath, readFile);
    // The usage text is left out here: the options were understood, the file was not usable.
    if (!loaded.error.empty())
        return {2, {}, "brimora-report: " + loaded.error + "\n"};
    // Comes before the format lookup, so printing the texts does not depend on --locale.
    if (command.action == CommandLine::Action::PrintTexts)
        return {0, FormatTextsFile(loaded.texts), {}};
    const std::optional<TFormatSettings> format = formatFor(command.localeName);
    // The lookup can also fail when no name was given, hence the empty fallback in the message.
    if (!format)
        return usageError("неизвестный региональный формат «" + command.localeName.value_or("") +
                          "»");
    if (command.teamPath)
        return RunTeamCommand(*command.teamPath, command.outputFormat, command.inputs, loaded.texts,
                              *format, readFile);
    return {0, BuildReport(command.inputs, loaded.texts, *format), {}};
}
