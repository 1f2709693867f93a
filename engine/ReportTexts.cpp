// The built-in Russian texts of the report, character for character, and what is known about
// each text: its name, caption and placeholders.
#include "ReportTexts.h"

#include "HintFigures.h"

#include <algorithm>

#define CRLF "\r\n"

#define LOYALTY_HELP_URL "https://" BRIMORA_OFFICE_HOST "/office/wiki/solmerit/"
#define LOYALTY_RULES_URL "https://" BRIMORA_OFFICE_HOST "/my/system_of_work/solmerit/"

constexpr std::string_view sLoyaltyHelpUrl = LOYALTY_HELP_URL;
constexpr std::string_view sLoyaltyRulesUrl = LOYALTY_RULES_URL;

constexpr std::string_view sGreetYou = ", здравствуйте!" CRLF CRLF;

constexpr std::string_view sGreetThou = ", привет!" CRLF CRLF;

// The personal templates share everything from their third line on.
#define PERSONAL_SECTION                                                                           \
    CRLF "*ЛИЧНЫЙ БОНУС*" CRLF                                                                     \
         "Расчетная база: %PV1% PV - 50 PV (порог активации) = %PV2% PV" CRLF                      \
         "Бонусы у.е. = %PV2% PV * 40% = %PV3% у.е." CRLF "Один у.е. равен %PV5% %CUR%." CRLF      \
         "*Получается %PV4% %CUR%.*" CRLF

constexpr std::string_view sPersonalThouFem =
    "В этом периоде ты заказала продукции на %PV1% PV, что очень неплохо!" CRLF
    "Можно рассчитать бонусы, которые ты получишь." CRLF PERSONAL_SECTION;

constexpr std::string_view sPersonalThouMal =
    "В этом периоде ты заказал продукции на %PV1% PV, что очень неплохо!" CRLF
    "Можно рассчитать бонусы, которые ты получишь." CRLF PERSONAL_SECTION;

constexpr std::string_view sPersonalYou =
    "В этом периоде Вы разместили заказов на %PV1% PV, что очень неплохо!" CRLF
    "Можно рассчитать бонусы, которые Вы получите." CRLF PERSONAL_SECTION;

constexpr std::string_view sGroupBonus = CRLF
    "*ГРУППОВОЙ БОНУС*" CRLF "Процент бонуса для этого объема: %GB%%" CRLF
    "Сумма группового бонуса = %PV1% PV * %GB%% = %GBS% у.е., в деньгах: %GBC% %CUR%." CRLF CRLF
    "*ОБЩАЯ СУММА НАЧИСЛЕНИЙ БОНУСОВ НА ВНУТРЕННИЙ СЧЕТ: %PV4% %CUR%*" CRLF;

constexpr std::string_view sLoyaltyBonus =
    "*БОНУС ЛОЯЛЬНОСТИ*" CRLF "Коэффициент начисления: %BLP%." CRLF
    "Бонусы лояльности = %PV1% PV * %BLP% = %BL1%." CRLF
    "Один бонус равен %PV3% %CUR%. Получаем %PV4% %CUR%." CRLF CRLF
    "*ИТОГО выходит %PV5% %CUR%.*" CRLF;

constexpr std::string_view sUseForOrders =
    "Их можно использовать для оплаты будущих заказов." CRLF CRLF;

// The hints share their closing lines; the last line has no line break.
#define HINT_TOTAL CRLF "*В сумме получится %PV10% %CUR%, это заметно больше, чем сейчас!*"

#define HINT200_INTRO                                                                                                                                               \
    "Что интересно, начиная с объема в 200 PV начисляются также и подарочные бонусы в размере " \
    "20%." CRLF CRLF
#define HINT200_FIGURES                                                                            \
    CRLF                                                                                           \
        "Личный бонус будет: 200 PV - 50 PV = 150 PV, умножаем на 40%, получаем " BRIMORA_SPELLED( \
            BRIMORA_HINT200_UNITS) " у.е. (это "                                              \
                                   "%PV8% %CUR%)." CRLF                                            \
                                   "Подарочные бонусы: 200 PV * 20% = " BRIMORA_SPELLED(           \
                                       BRIMORA_HINT200_GIFTS) " (это %PV9% %CUR%)." CRLF           \
                                       HINT_TOTAL

#define HINT500_INTRO                                                                                                                                                    \
    "Что интересно, начиная с объема в 500 PV начисляются подарочные бонусы в УДВОЕННОМ размере " \
    "40%." CRLF CRLF
#define HINT500_FIGURES                                                                            \
    CRLF                                                                                           \
        "Личный бонус будет: 500 PV - 50 PV = 450 PV, умножаем на 40%, получаем " BRIMORA_SPELLED( \
            BRIMORA_HINT500_UNITS) " у.е. (это "                                              \
                                   "%PV8% %CUR%)." CRLF                                            \
                                   "Подарочные бонусы: 500 PV * 40% = " BRIMORA_SPELLED(           \
                                       BRIMORA_HINT500_GIFTS) " (это %PV9% %CUR%)." CRLF           \
                                       HINT_TOTAL

#define HINT_THOU                                                                                  \
    "Если ты дозакажешь продукции до этого объема, сумма бонусов получится совсем другая." CRLF
#define HINT_YOU                                                                                   \
    "Если Вы дозакажете продукции до этого объема, сумма бонусов получится совсем другая." CRLF

constexpr std::string_view sHint200Thou = HINT200_INTRO HINT_THOU HINT200_FIGURES;
constexpr std::string_view sHint200You = HINT200_INTRO HINT_YOU HINT200_FIGURES;

constexpr std::string_view sGift200 = CRLF
    "*ПОДАРОЧНЫЕ БОНУСЫ*" CRLF
    "Начиная с объёма в 200 PV начисляется 20% подарочными бонусами." CRLF
    "%PV1% PV * 20% = %PV2%." CRLF "Каждый бонус равен %PV3% %CUR%. Получаем %PV4% %CUR%." CRLF CRLF
    "*ИТОГО выходит %PV5% %CUR%.*" CRLF;

constexpr std::string_view sHint500Thou = HINT500_INTRO HINT_THOU HINT500_FIGURES;
constexpr std::string_view sHint500You = HINT500_INTRO HINT_YOU HINT500_FIGURES;

constexpr std::string_view sGift500 =
    CRLF "*ПОДАРОЧНЫЕ БОНУСЫ*" CRLF "%PV1% PV * 40% = %PV2%." CRLF
         "Каждый бонус равен %PV3% %CUR%. Получаем %PV4% %CUR%." CRLF CRLF
         "*ИТОГО выходит %PV5% %CUR%.*" CRLF;

constexpr std::string_view sBelow25 =
    "За личный товарооборот объемом до 25 PV бонусы не начисляются. " CRLF
    "Нужно сделать хотя бы 25, чтобы закрепить за собой партнёроское соглашение." CRLF CRLF
    "Начиная с 25 PV начинает работать программа лояльности Solmerit." CRLF
    "Подробнее о программе можно узнать в этом разделе личного кабинета: " LOYALTY_HELP_URL;

constexpr std::string_view sFrom25To50 =
    "Достижение объема в 25 PV закрепляет за партнёром соглашение с компанией, а также включает "
    "для него программу Solmerit." CRLF
    "Подробнее о программе можно узнать в этом разделе личного кабинета: " LOYALTY_RULES_URL CRLF
        CRLF "Однако достижение объема в 50 PV дополнительно открывает следующие возможности:" CRLF
    "- полноценно активирует соглашение с компанией на 6 месяцев;" CRLF
    "- на любое превышение этого объема начисляются основные бонусы - у.е., которые можно как "
    "тратить на следующие заказы, так и выводить на карту самозанятого или счёт ИП;" CRLF
    "- открывает начисление бонуса наставника;" CRLF
    "- открывает начисления группового бонуса;" CRLF
    "- при первой активации в личном кабинете появляется возможность генерировать "
    "ссылки-приглашения для самостоятельной регистрации нового партнёра или клиента, а также "
    "реферальные ссылки.";

constexpr std::string_view sCalculating = "Расчет...";
constexpr std::string_view sEnterCorrectPv = "Введите корректное количество PV";

namespace {

struct TTextFacts {
    std::string_view Name;
    std::string_view Caption;
    std::string_view BuiltIn;
};

// In TTextId order.
constexpr std::array<TTextFacts, ReportTextCount> textFacts{{
    {"sGreetYou", "Приветствие на «Вы»", sGreetYou},
    {"sGreetThou", "Приветствие на «ты»", sGreetThou},
    {"sPersonalThouFem", "Личный бонус на «ты» (жен.)", sPersonalThouFem},
    {"sPersonalThouMal", "Личный бонус на «ты» (муж.)", sPersonalThouMal},
    {"sPersonalYou", "Личный бонус на «Вы»", sPersonalYou},
    {"sGroupBonus", "Групповой бонус", sGroupBonus},
    {"sLoyaltyBonus", "Бонус лояльности", sLoyaltyBonus},
    {"sUseForOrders", "Как использовать бонусы", sUseForOrders},
    {"sHint200Thou", "Совет дозаказать до 200 PV на «ты»", sHint200Thou},
    {"sHint200You", "Совет дозаказать до 200 PV на «Вы»", sHint200You},
    {"sGift200", "Подарочные бонусы от 200 PV", sGift200},
    {"sHint500Thou", "Совет дозаказать до 500 PV на «ты»", sHint500Thou},
    {"sHint500You", "Совет дозаказать до 500 PV на «Вы»", sHint500You},
    {"sGift500", "Подарочные бонусы от 500 PV", sGift500},
    {"sBelow25", "Объем меньше 25 PV", sBelow25},
    {"sFrom25To50", "От 25 до 50 PV", sFrom25To50},
}};

const TTextFacts &factsOf(TTextId id)
{
    return textFacts[std::size_t(id)];
}

constexpr TPlaceholder currency{"%CUR%", "валюта"};

} // namespace

std::string CrLfLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::array<TTextId, ReportTextCount> AllTextIds()
{
    std::array<TTextId, ReportTextCount> ids{};
    for (int i = 0; i < ReportTextCount; ++i)
        ids[std::size_t(i)] = TTextId(i);
    return ids;
}

const TReportTexts &BuiltInReportTexts()
{
    static const TReportTexts texts = [] {
        TReportTexts built;
        for (const TTextId id : AllTextIds())
            built[id] = std::string(factsOf(id).BuiltIn);
        return built;
    }();
    return texts;
}

std::string_view TextName(TTextId id)
{
    return factsOf(id).Name;
}

std::optional<TTextId> TextByName(std::string_view name)
{
    const auto found = std::find_if(textFacts.begin(), textFacts.end(),
                                    [name](const TTextFacts &facts) { return facts.Name == name; });
    if (found == textFacts.end())
        return std::nullopt;
    return TTextId(found - textFacts.begin());
}

std::string_view TextCaption(TTextId id)
{
    return factsOf(id).Caption;
}

std::vector<TPlaceholder> PlaceholdersOf(TTextId id)
{
    switch (id) {
    case TTextId::GreetYou:
    case TTextId::GreetThou:
    case TTextId::PersonalThouFem:
    case TTextId::PersonalThouMal:
    case TTextId::PersonalYou:
        return {{"%PV1%", "объем PV"},           {"%PV2%", "расчетная база PV (объем минус 50 PV)"},
                {"%PV3%", "личный бонус, у.е."}, {"%PV4%", "личный бонус в деньгах"},
                {"%PV5%", "цена одной у.е."},    currency};
    case TTextId::GroupBonus:
        return {{"%GB%", "процент группового бонуса"},
                {"%PV1%", "объем PV"},
                {"%GBS%", "групповой бонус, у.е."},
                {"%GBC%", "групповой бонус в деньгах"},
                {"%PV4%", "личный и групповой бонусы вместе в деньгах"},
                currency};
    case TTextId::LoyaltyBonus:
        return {{"%BLP%", "процент бонуса лояльности, со знаком %"},
                {"%PV1%", "объем PV"},
                {"%BL1%", "бонусы лояльности"},
                {"%PV3%", "цена одного бонуса"},
                {"%PV4%", "бонусы лояльности в деньгах"},
                {"%PV5%", "итого в деньгах: бонусы лояльности и начисления на счет"},
                currency};
    case TTextId::Gift200:
    case TTextId::Gift500:
        return {{"%PV1%", "объем PV"},
                {"%PV2%", "подарочные бонусы"},
                {"%PV3%", "цена одного подарочного бонуса"},
                {"%PV4%", "подарочные бонусы в деньгах"},
                {"%PV5%", "итого в деньгах: подарочные бонусы и начисления на счет"},
                currency};
    case TTextId::Hint200Thou:
    case TTextId::Hint200You:
    case TTextId::Hint500Thou:
    case TTextId::Hint500You:
        return {{"%PV8%", "личный бонус на этом объеме в деньгах"},
                {"%PV9%", "подарочные бонусы на этом объеме в деньгах"},
                {"%PV10%", "сумма на этом объеме в деньгах"},
                currency};
    case TTextId::UseForOrders:
    case TTextId::Below25:
    case TTextId::From25To50: return {};
    }
    return {};
}
