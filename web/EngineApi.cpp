// The report engine's entry points for the web page: plain C functions over UTF-8 buffers.
#include "IncomeReport.h"
#include "NumberRules.h"
#include "ReportTexts.h"
#include "TextsFile.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The page hands its texts over as one buffer of consecutive UTF-8 texts and their sizes,
// so that no text needs a terminating null and a typed null stays part of its text.
class PackedTexts
{
public:
    PackedTexts(const char *data, const std::uint32_t *sizes) : data(data), sizes(sizes) {}

    std::string next()
    {
        std::string text(data + offset, sizes[index]);
        offset += sizes[index++];
        return text;
    }

private:
    const char *data;
    const std::uint32_t *sizes;
    std::size_t offset = 0;
    std::size_t index = 0;
};

TFormatSettings nextFormat(PackedTexts &texts)
{
    TFormatSettings format;
    format.DecimalSeparator = texts.next();
    format.ThousandSeparator = texts.next();
    return format;
}

// Texts in this order: volume, partner name, currency, unit price, gift price.
ReportInputs nextInputs(PackedTexts &packed, int informal, int female, int loyaltyIndex)
{
    ReportInputs inputs;
    inputs.PvText = packed.next();
    inputs.PartnerName = packed.next();
    inputs.CurrencyText = packed.next();
    inputs.UnitPriceText = packed.next();
    inputs.GiftPriceText = packed.next();
    inputs.Informal = informal != 0;
    inputs.Female = female != 0;
    inputs.LoyaltyIndex = loyaltyIndex;
    return inputs;
}

} // namespace

extern "C" {

// A text for the page, which reads it and then frees it.
EMSCRIPTEN_KEEPALIVE const char *brimora_text_data(const std::string *text)
{
    return text->data();
}

EMSCRIPTEN_KEEPALIVE std::size_t brimora_text_size(const std::string *text)
{
    return text->size();
}

EMSCRIPTEN_KEEPALIVE void brimora_text_free(const std::string *text)
{
    delete text;
}

// Texts in this order: volume, partner name, currency, unit price, gift price, decimal
// symbol, grouping symbol.
EMSCRIPTEN_KEEPALIVE const std::string *brimora_build_report(const char *texts,
                                                             const std::uint32_t *sizes,
                                                             int informal, int female,
                                                             int loyaltyIndex)
{
    PackedTexts packed(texts, sizes);
    const ReportInputs inputs = nextInputs(packed, informal, female, loyaltyIndex);
    const TFormatSettings format = nextFormat(packed);
    return new std::string(BuildReport(inputs, format));
}

// Texts in this order: the number's text, decimal symbol, grouping symbol.
EMSCRIPTEN_KEEPALIVE double brimora_parse_number(const char *texts, const std::uint32_t *sizes,
                                                 double fallback)
{
    PackedTexts packed(texts, sizes);
    const std::string text = packed.next();
    return ParseNumber(text, fallback, nextFormat(packed));
}

EMSCRIPTEN_KEEPALIVE const std::string *brimora_calculating_text()
{
    return new std::string(sCalculating);
}

// PresetLoyalty for the volume: where the loyalty selector stands, and whether it is locked there.
EMSCRIPTEN_KEEPALIVE int brimora_preset_loyalty_index(double pv)
{
    return PresetLoyalty(pv).Index;
}

EMSCRIPTEN_KEEPALIVE int brimora_preset_loyalty_locked(double pv)
{
    return PresetLoyalty(pv).Locked ? 1 : 0;
}
}

namespace {

// A list of texts for the page in one text: each as its size in bytes, ":" and its bytes.
std::string *packedList(const std::vector<std::string> &items)
{
    auto *const list = new std::string;
    for (const std::string &item : items)
        *list += std::to_string(item.size()) + ":" + item;
    return list;
}

TReportTexts nextReportTexts(PackedTexts &packed)
{
    TReportTexts texts;
    for (const TTextId id : AllTextIds())
        texts[id] = packed.next();
    return texts;
}

bool isTextId(int id)
{
    return id >= 0 && id < ReportTextCount;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int brimora_text_count()
{
    return ReportTextCount;
}

// For a text by its place in the order a message is built (0 to 15): its built-in text, its
// name in the texts file, its caption, and its placeholders as a list of word, meaning, word,
// meaning...
EMSCRIPTEN_KEEPALIVE const std::string *brimora_built_in_text(int id)
{
    return new std::string(isTextId(id) ? BuiltInReportTexts()[TTextId(id)] : std::string());
}

EMSCRIPTEN_KEEPALIVE const std::string *brimora_text_name(int id)
{
    return new std::string(isTextId(id) ? TextName(TTextId(id)) : std::string_view());
}

EMSCRIPTEN_KEEPALIVE const std::string *brimora_text_caption(int id)
{
    return new std::string(isTextId(id) ? TextCaption(TTextId(id)) : std::string_view());
}

EMSCRIPTEN_KEEPALIVE const std::string *brimora_placeholders(int id)
{
    std::vector<std::string> items;
    if (isTextId(id))
        for (const TPlaceholder &placeholder : PlaceholdersOf(TTextId(id))) {
            items.emplace_back(placeholder.Word);
            items.emplace_back(placeholder.Meaning);
        }
    return packedList(items);
}

// Texts as for brimora_build_report, then the sixteen report texts in their order.
EMSCRIPTEN_KEEPALIVE const std::string *brimora_build_report_with_texts(const char *texts,
                                                                        const std::uint32_t *sizes,
                                                                        int informal, int female,
                                                                        int loyaltyIndex)
{
    PackedTexts packed(texts, sizes);
    const ReportInputs inputs = nextInputs(packed, informal, female, loyaltyIndex);
    const TFormatSettings format = nextFormat(packed);
    return new std::string(BuildReport(inputs, nextReportTexts(packed), format));
}

// Texts as for brimora_build_report; the values as a list, in the order of the placeholders.
EMSCRIPTEN_KEEPALIVE const std::string *brimora_placeholder_values(int id, const char *texts,
                                                                   const std::uint32_t *sizes,
                                                                   int informal, int female,
                                                                   int loyaltyIndex)
{
    PackedTexts packed(texts, sizes);
    const ReportInputs inputs = nextInputs(packed, informal, female, loyaltyIndex);
    const TFormatSettings format = nextFormat(packed);
    return packedList(isTextId(id) ? PlaceholderValues(TTextId(id), inputs, format)
                                   : std::vector<std::string>());
}

// The byte ranges of the words the text's section does not know, as a list of begin, end...
EMSCRIPTEN_KEEPALIVE const std::string *brimora_unknown_placeholders(int id, const char *text,
                                                                     std::size_t size)
{
    std::vector<std::string> items;
    if (isTextId(id))
        for (const auto &[begin, end] : UnknownPlaceholders(TTextId(id), {text, size})) {
            items.push_back(std::to_string(begin));
            items.push_back(std::to_string(end));
        }
    return packedList(items);
}

// A list: "" and the sixteen texts, or the reason in Russian why the file is refused.
EMSCRIPTEN_KEEPALIVE const std::string *brimora_read_texts_file(const char *bytes, std::size_t size)
{
    const TTextsFileReading reading = ReadTextsFile({bytes, size});
    if (!reading.Texts)
        return packedList({reading.Error});
    std::vector<std::string> items{""};
    items.insert(items.end(), reading.Texts->Texts.begin(), reading.Texts->Texts.end());
    return packedList(items);
}

// The user's sixteen texts in their order, packed, and a texts file's bytes: a list of the
// reason the file is refused (empty when it is not), the question, "1" when loading changes
// anything ("0" when not), and the sixteen texts after the load.
EMSCRIPTEN_KEEPALIVE const std::string *brimora_load_texts_file(const char *texts,
                                                                const std::uint32_t *sizes,
                                                                const char *bytes, std::size_t size)
{
    PackedTexts packed(texts, sizes);
    const TTextsFileLoad load = LoadTextsFile(nextReportTexts(packed), {bytes, size});
    std::vector<std::string> items{load.Error, load.Question, load.ChangesAnything ? "1" : "0"};
    items.insert(items.end(), load.Texts.Texts.begin(), load.Texts.Texts.end());
    return packedList(items);
}

// The sixteen report texts in their order, packed.
EMSCRIPTEN_KEEPALIVE const std::string *brimora_format_texts_file(const char *texts,
                                                                  const std::uint32_t *sizes)
{
    PackedTexts packed(texts, sizes);
    return new std::string(FormatTextsFile(nextReportTexts(packed)));
}
}

// The longest text and texts file there may be, for the page's editor and file reading.
extern "C" {

EMSCRIPTEN_KEEPALIVE std::size_t brimora_max_text_characters()
{
    return MaxTextCharacters;
}

EMSCRIPTEN_KEEPALIVE std::size_t brimora_max_texts_file_bytes()
{
    return MaxTextsFileBytes;
}
}
