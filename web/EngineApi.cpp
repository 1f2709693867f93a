// The report engine's entry points for the web page: plain C functions over UTF-8 buffers.
#include "IncomeReport.h"
#include "NumberRules.h"
#include "ReportTexts.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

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
    ReportInputs inputs;
    inputs.PvText = packed.next();
    inputs.PartnerName = packed.next();
    inputs.CurrencyText = packed.next();
    inputs.UnitPriceText = packed.next();
    inputs.GiftPriceText = packed.next();
    inputs.Informal = informal != 0;
    inputs.Female = female != 0;
    inputs.LoyaltyIndex = loyaltyIndex;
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
