// Where a text's placeholder words stand, and the text with them all filled in one pass.
#include "WordPlaces.h"

#include <algorithm>

namespace {

constexpr char Sign = '%';
constexpr std::size_t MaxWords = 32; // one bit each in the set of words held

bool isBodyByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// No word's body holds such a text. (A plain loop, which the compiler inlines.)
bool hasOtherByte(std::string_view text)
{
    for (const char c : text)
        if (!isBodyByte(c))
            return true;
    return false;
}

// Between a value's own signs the text never changes: a word stands there only if its body does.
bool insideMakesNoWord(std::string_view fromFirstToLastSign)
{
    std::size_t from = 1;
    for (std::size_t at = fromFirstToLastSign.find(Sign, from); at != std::string_view::npos;
         from = at + 1, at = fromFirstToLastSign.find(Sign, from)) {
        const std::string_view inside = fromFirstToLastSign.substr(from, at - from);
        if (!inside.empty() && !hasOtherByte(inside))
            return false;
    }
    return true;
}

// A plain loop: a body is a few bytes, fewer than a call to compare them costs.
bool isBodyOf(std::string_view body, std::string_view word)
{
    for (std::size_t i = 0; i < body.size(); ++i)
        if (body[i] != word[i + 1])
            return false;
    return true;
}

bool isWellFormed(std::string_view word)
{
    return word.size() >= 3 && word.front() == Sign && word.back() == Sign &&
           !hasOtherByte(word.substr(1, word.size() - 2));
}

bool allWellFormed(std::span<const std::string_view> words)
{
    for (const std::string_view word : words)
        if (!isWellFormed(word))
            return false;
    return true;
}

std::size_t longestBody(std::span<const std::string_view> words)
{
    std::size_t longest = 0;
    for (const std::string_view word : words)
        longest = std::max(longest, word.size() - std::min<std::size_t>(word.size(), 2));
    return longest;
}

} // namespace

TWordPlaces::TWordPlaces(std::string_view text, std::span<const std::string_view> words)
    : text_(text), words_(words)
{
    signs_.reserve(32); // the longest built-in texts hold about twenty signs
    for (std::size_t at = text.find(Sign); at != std::string_view::npos;
         at = text.find(Sign, at + 1))
        signs_.push_back({at, -1});
    const std::size_t longest = longestBody(words);
    for (std::size_t sign = 0; sign + 1 < signs_.size(); ++sign) {
        // Most signs are a word's own, or far from the next one: a long text between is no word.
        if (signs_[sign + 1].At - signs_[sign].At - 1 > longest)
            continue;
        signs_[sign].Word = wordBetween(sign);
        if (signs_[sign].Word >= 0)
            held_ |= std::uint32_t(1) << signs_[sign].Word;
    }
}

// The text between this sign and the next.
std::string_view TWordPlaces::between(std::size_t sign) const
{
    const std::size_t from = signs_[sign].At + 1;
    return text_.substr(from, signs_[sign + 1].At - from);
}

// The first word (in the filling order) whose body stands between this sign and the next.
int TWordPlaces::wordBetween(std::size_t sign) const
{
    const std::string_view body = between(sign);
    for (std::size_t word = 0; word < words_.size() && word < MaxWords; ++word)
        if (words_[word].size() == body.size() + 2 && isBodyOf(body, words_[word]))
            return int(word);
    return -1;
}

// Two words sharing a sign ("%PV1%GB%"): filling one first destroys the other.
bool TWordPlaces::wordsApart() const
{
    for (std::size_t sign = 0; sign + 1 < signs_.size(); ++sign)
        if (signs_[sign].Word >= 0 && signs_[sign + 1].Word >= 0)
            return false;
    return true;
}

// Once the word from this sign is filled, the signs on either side of it close around the text
// between them, its value and the text after it, and any more words filled in there. That is
// no word's body if one of the three holds another byte, as the texts between signs never change.
bool TWordPlaces::makesNoWord(std::size_t sign, std::string_view value) const
{
    const bool signLeft = sign > 0;
    const bool signRight = sign + 2 < signs_.size();
    const std::size_t first = value.find(Sign);
    if (first == std::string_view::npos)
        return !signLeft || !signRight || hasOtherByte(between(sign - 1)) || hasOtherByte(value) ||
               hasOtherByte(between(sign + 1));
    // The value's own signs ("5%") close a text with each side, and between each other.
    const std::size_t last = value.rfind(Sign);
    const bool leftClosed =
        !signLeft || hasOtherByte(between(sign - 1)) || hasOtherByte(value.substr(0, first));
    const bool rightClosed =
        !signRight || hasOtherByte(value.substr(last + 1)) || hasOtherByte(between(sign + 1));
    return leftClosed && rightClosed && insideMakesNoWord(value.substr(first, last + 1 - first));
}

bool TWordPlaces::FillsAtOnce(std::span<const std::string> values) const
{
    if (words_.size() > MaxWords || !allWellFormed(words_) || !wordsApart())
        return false;
    for (std::size_t sign = 0; sign < signs_.size(); ++sign)
        if (signs_[sign].Word >= 0 && !makesNoWord(sign, values[std::size_t(signs_[sign].Word)]))
            return false;
    return true;
}

void TWordPlaces::AppendFilled(std::string &out, std::span<const std::string> values) const
{
    std::size_t copied = 0; // the text is in `out` up to here
    for (std::size_t sign = 0; sign < signs_.size(); ++sign) {
        const int word = signs_[sign].Word;
        if (word < 0)
            continue;
        out.append(text_, copied, signs_[sign].At - copied);
        out += values[std::size_t(word)];
        copied = signs_[sign + 1].At + 1;
    }
    out.append(text_, copied);
}
