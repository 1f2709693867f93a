// Where a text's placeholder words stand, and the text with them all filled in one pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A report's text is filled word after word, each word wherever it then stands (so a value can
// make a later word with the text around it). Where no word can run into another or be made so,
// that is the same as putting every value in its word's places in one pass, which this does;
// searching the whole text once for each word of a section took more than the rest of a message.
//
// A word is a percent sign, a body of Latin capitals and digits, and a percent sign: "%PV1%".
class TWordPlaces
{
public:
    // The words in the order they are filled in (at most 32); they must outlive this.
    TWordPlaces(std::string_view text, std::span<const std::string_view> words);

    // Whether the word of this index stands in the text.
    bool Holds(std::size_t word) const { return (held_ >> word & 1) != 0; }

    // Whether filling in one pass with these values (by word index; those of the words held)
    // gives the text that filling word after word does.
    bool FillsAtOnce(std::span<const std::string> values) const;
    // Appends the text with every word held replaced by its value, where FillsAtOnce: a report
    // is made of several texts.
    void AppendFilled(std::string &out, std::span<const std::string> values) const;

private:
    struct TSign {
        std::size_t At;
        int Word; // the word standing from this sign to the next, or -1
    };

    int wordBetween(std::size_t sign) const;
    std::string_view between(std::size_t sign) const;
    bool wordsApart() const;
    bool makesNoWord(std::size_t sign, std::string_view value) const;

    std::string_view text_;
    std::span<const std::string_view> words_;
    std::vector<TSign> signs_; // every percent sign of the text, in order
    std::uint32_t held_ = 0;
};
