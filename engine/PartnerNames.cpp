// Russian full names: their parts, the greeting's name and the sex they tell.
#include "PartnerNames.h"

#include "RussianLetters.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Typed = std::vector<std::string>;

// A word as the name writes it, and in small letters for the lists and endings: worked out once,
// as changing case was most of the time of splitting a name.
struct TWord {
    std::string Name;
    // Always the small letters of Name, so the lists and endings below must be in small letters
    // too.
    std::string Lower;
};
using Words = std::vector<TWord>;

// Names with "ё" stand in both spellings, as the lookup compares bytes and does not fold "ё" into
// "е". sexOfFirstName asks this list before its rule that "-а" and "-я" are female. A new name
// needs the array's size raised too.
constexpr std::array<std::string_view, 46> maleNamesEndingInA{
    "никита", "илья",  "кузьма", "фома",   "лука",    "савва", "данила", "гаврила",
    "фока",   "ерема", "ерёма",  "зосима", "добрыня", "муса",  "иса",    "мустафа",
    "миша",   "гриша", "паша",   "леша",   "лёша",    "алеша", "алёша",  "гоша",
    "дима",   "вова",  "володя", "витя",   "костя",   "коля",  "толя",   "ваня",
    "петя",   "федя",  "сережа", "серёжа", "юра",     "боря",  "лева",   "лёва",
    "степа",  "стёпа", "сеня",   "гена",   "вася",    "митя"};

// These have to be asked before the endings: "саша" and "женя" would otherwise count as female.
constexpr std::array<std::string_view, 9> eitherSex{"саша", "женя",  "валя", "слава", "шура",
                                                    "сима", "стася", "тоша", "мотя"};

// Without this list such names would reach the end of sexOfFirstName and count as male, as "Игорь"
// rightly does.
constexpr std::array<std::string_view, 14> femaleNamesEndingInSoftSign{
    "любовь", "нинель", "адель",  "асель",  "гузель",  "айгуль", "рахиль",
    "юдифь",  "эсфирь", "жизель", "ассоль", "изабель", "рашель", "шамсинур"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N> &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Sets `length` to the bytes to step over, whatever the answer: 2 for a no-break space, otherwise
// 1. `at` must lie inside the text.
bool isBlankAt(std::string_view text, std::size_t at, std::size_t &length)
{
    const char c = text[at];
    length = 1;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        return true;
    if (!text.substr(at).starts_with("\xC2\xA0"))
        return false;
    length = 2;
    return true;
}

Typed wordsOf(std::string_view text)
{
    Typed words;
    std::string word;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        if (isBlankAt(text, at, length)) {
            if (!word.empty())
                words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is gathered.
            word.clear();
        } else {
            // Copying byte by byte cannot split a character: in UTF-8 neither an ASCII blank nor
            // 0xC2 occurs inside a multi-byte one.
            word += text[at];
        }
        at += length;
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// A word written all in capitals or all small, written as a name is, each part of a double one.
std::string asName(const std::string &word, const std::string &lower)
{
    // A word in mixed case is taken as meant and kept, so only "ИВАНОВА" or "иванова" is
    // rewritten.
    if (word != lower && word != UpperCase(word))
        return word;
    std::string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t hyphen = word.find('-', start);
        // For the last part `hyphen` is npos, and substr cuts the oversized length at the word's
        // end. "АННА-МАРИЯ" goes through here as "АННА" and then "МАРИЯ".
        result += CapitalisedWord(std::string_view(word).substr(start, hyphen - start));
        if (hyphen == std::string::npos)
            return result;
        result += '-';
        start = hyphen + 1;
    }
}

bool endsWithAny(const std::string &lower, std::initializer_list<std::string_view> endings)
{
    return std::any_of(endings.begin(), endings.end(),
                       [&](std::string_view ending) { return lower.ends_with(ending); });
}

bool isMalePatronymic(const std::string &lower)
{
    // Sizes are in bytes, two for each Cyrillic letter, so a bare "-ич" needs five letters:
    // "кузьмич" passes, "бич" does not.
    return endsWithAny(lower, {"ович", "евич", "ьич"}) ||
           (lower.ends_with("ич") && lower.size() >= std::string_view("Ильич").size());
}

bool isFemalePatronymic(const std::string &lower)
{
    return endsWithAny(lower, {"овна", "евна", "ична"});
}

TWord nameWord(const std::string &typed)
{
    const std::string lower = LowerCase(typed);
    std::string name = asName(typed, lower);
    // Lower is worked out again only where asName changed the word.
    return name == typed ? TWord{std::move(name), lower} : TWord{name, LowerCase(name)};
}

// A bare "-ич" is weaker: surnames end so too ("Бабич").
bool isPatronymic(const TWord &word, bool bareIchToo = true)
{
    const std::string &lower = word.Lower;
    // The strict form leaves out "-ьич" as well, so "Ильич" is found only by the later, weaker
    // checks of SplitPartnerName.
    if (!bareIchToo)
        return endsWithAny(lower, {"ович", "евич", "овна", "евна", "ична"});
    return isMalePatronymic(lower) || isFemalePatronymic(lower);
}

// First names that end as surnames do.
constexpr std::array<std::string_view, 20> firstNamesLikeSurnames{
    "ирина",     "марина",   "галина",   "алина",   "полина", "кристина", "валентина",
    "екатерина", "карина",   "регина",   "нина",    "арина",  "дина",     "зарина",
    "ангелина",  "анжелина", "вениамин", "владлен", "любовь", "мирослава"};

bool looksLikeSurname(const TWord &word)
{
    const std::string &lower = word.Lower;
    // Asked before the endings, since "ирина" and "марина" end in "-ина" as surnames do.
    if (std::find(firstNamesLikeSurnames.begin(), firstNamesLikeSurnames.end(), lower) !=
        firstNamesLikeSurnames.end())
        return false;
    return endsWithAny(lower, {"ов", "ова", "ев", "ева", "ёв", "ёва", "ин", "ина", "ын", "ына",
                               "ский", "ская", "цкий", "цкая", "ых", "их", "енко", "ук", "юк"});
}

// A first name of the lists above, which the endings alone would take for something else.
bool isListedFirstName(const TWord &word)
{
    const std::string &name = word.Lower;
    return listed(maleNamesEndingInA, name) || listed(eitherSex, name) ||
           listed(femaleNamesEndingInSoftSign, name) || listed(firstNamesLikeSurnames, name);
}

std::string joined(const Words &words, std::size_t from, std::size_t to)
{
    // An empty range gives "", which is how a name without a surname gets its empty field.
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        text += (text.empty() ? "" : " ") + words[i].Name;
    return text;
}

TPartnerName ofTwo(const Words &words)
{
    const std::string &first = words[0].Name;
    const std::string &second = words[1].Name;
    if (isPatronymic(words[1]))
        return {first, second, {}};
    const bool firstNamed = isListedFirstName(words[0]);
    // Decides only when exactly one word is a listed first name: in "Мороз Лука" that is "Лука",
    // so "Мороз" is the surname. With both or neither listed, the endings are asked.
    if (firstNamed != isListedFirstName(words[1]))
        return firstNamed ? TPartnerName{first, {}, second} : TPartnerName{second, {}, first};
    const bool firstLooks = looksLikeSurname(words[0]);
    const bool secondLooks = looksLikeSurname(words[1]);
    // One surname ending settles it: "Анна Иванова" gives the surname "Иванова". On a tie the
    // script decides: "Мороз Анна" has its surname first, "Anna Smith" last.
    const bool surnameFirst = firstLooks != secondLooks ? firstLooks : HasCyrillic(first + second);
    return surnameFirst ? TPartnerName{second, {}, first} : TPartnerName{first, {}, second};
}

} // namespace

TPartnerName SplitPartnerName(std::string_view fullName)
{
    const Typed typed = wordsOf(fullName);
    if (typed.empty())
        return {};
    // Returned before nameWord is applied, so a single word keeps its case.
    if (typed.size() == 1)
        return {typed[0], {}, {}};
    Words words;
    words.reserve(typed.size());
    std::transform(typed.begin(), typed.end(), std::back_inserter(words), nameWord);
    const std::size_t last = words.size() - 1;
    // The sure endings at the end of the name come first: in "Иванова Бабич Анна Петровна" the
    // check of the second word would take "Бабич" for a patronymic. At least two words are left
    // here, so last - 1 is valid.
    if (isPatronymic(words[last], false))
        return {words[last - 1].Name, words[last].Name, joined(words, 0, last - 1)};
    // The second word ending in "-ич" is the patronymic: first names never end so, surnames do.
    if (isPatronymic(words[1]))
        return {words[0].Name, words[1].Name, joined(words, 2, words.size())};
    // The weak "-ич" at the end has to wait for the check of the second word, or "Анна Петровна
    // Бабич" would get "Бабич" as her patronymic. It serves names such as "Иванов Кузьма Ильич".
    if (isPatronymic(words[last]))
        return {words[last - 1].Name, words[last].Name, joined(words, 0, last - 1)};
    // A patronymic inside a longer name leaves surname words on both sides: "Гарсия Анна Петровна
    // Иванова" gives the surname "Гарсия Иванова". As i is at least 2 and below last, neither side
    // is empty and the blank between them is never a stray one.
    for (std::size_t i = 2; i < last; ++i)
        if (isPatronymic(words[i]))
            return {words[i - 1].Name, words[i].Name,
                    joined(words, 0, i - 1) + " " + joined(words, i + 1, words.size())};
    return ofTwo(words);
}

std::string GreetingName(std::string_view fullName, bool informal)
{
    return GreetingName(SplitPartnerName(fullName), informal);
}

std::string GreetingName(const TPartnerName &name, bool informal)
{
    // Without a patronymic the formal greeting falls back to the first name, with no blank after
    // it.
    if (informal || name.Patronymic.empty())
        return name.FirstName;
    return name.FirstName + " " + name.Patronymic;
}

namespace {

// The order of the checks matters: the lists hold the exceptions, so they come before the endings,
// and what no check catches is male.
TSexGuess sexOfFirstName(const std::string &firstName)
{
    const std::string name = LowerCase(firstName);
    if (!HasCyrillic(name) || listed(eitherSex, name))
        return TSexGuess::Unknown;
    if (listed(maleNamesEndingInA, name))
        return TSexGuess::Male;
    if (listed(femaleNamesEndingInSoftSign, name))
        return TSexGuess::Female;
    if (name.ends_with("а") || name.ends_with("я"))
        return TSexGuess::Female;
    // Other final vowels, as in "Нелли", do not tell the sex, so they must not fall through to
    // male.
    if (endsWithAny(name, {"и", "е", "у", "ю", "э", "ы", "о"}))
        return TSexGuess::Unknown;
    return TSexGuess::Male;
}

} // namespace

TSexGuess GuessSex(std::string_view fullName)
{
    return GuessSex(SplitPartnerName(fullName));
}

TSexGuess GuessSex(const TPartnerName &name)
{
    // Lowered again because a TPartnerName may come straight from a caller, in any case.
    const std::string patronymic = LowerCase(name.Patronymic);
    if (isFemalePatronymic(patronymic))
        return TSexGuess::Female;
    if (!patronymic.empty() && isMalePatronymic(patronymic))
        return TSexGuess::Male;
    // Reached where the patronymic is empty or has none of the known endings.
    return sexOfFirstName(name.FirstName);
}
