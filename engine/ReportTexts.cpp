// The built-in Russian texts of the report, character for character, and what is known about
// each text: its name, caption and placeholders.
#include "ReportTexts.h"

#include "BonusRules.h"
#include "FiguredText.h"
#include "HintFigures.h"

#include <algorithm>

// Joins the report's texts out of literal pieces with the preprocessor, then has the compiler put
// the bonus rules' figures in place of the names in braces. Words in percent signs are left alone,
// since they take one report's values at run time. The finished constants go into a table in
// TTextId order, which the functions at the end read by index or search by name. An editable set
// starts as a copy of the table's texts, and text from outside is brought to the same line ends.
#define CRLF "\r\n"

// The host has to be a macro that expands to a string literal: adjacent literals are joined by the
// compiler, while a string_view constant could not stand in the middle of a text.
#define LOYALTY_HELP_URL "https://" BRIMORA_OFFICE_HOST "/office/wiki/solmerit/"
#define LOYALTY_RULES_URL "https://" BRIMORA_OFFICE_HOST "/my/system_of_work/solmerit/"

// A constexpr variable at namespace scope is private to its file unless declared extern first. The
// header's declarations give this one and the other s... constants external linkage, so a new
// constant needs its line there too.
constexpr std::string_view sLoyaltyHelpUrl = LOYALTY_HELP_URL;
constexpr std::string_view sLoyaltyRulesUrl = LOYALTY_RULES_URL;

namespace {

// The rules' figures a text states, by the names its pattern gives them in braces.
constexpr std::array<TNamedFigure, 3> ruleFigures{{
    {"agreement", AgreementThreshold},
    {"activation", ActivationThreshold},
    {"personal", PersonalPercent},
}};

// What a gift tier's texts and the hint towards it state.
constexpr std::array<TNamedFigure, 7> tierFigures(const THintFigures &hint)
{
    // A pattern need not use every name: the hints use all of these, while the second gift text
    // needs only "gift". As both kinds of text draw on one hint's figures, they can't disagree
    // about a tier.
    return {{
        {"tier", hint.Volume},
        {"gift", hint.GiftPercent},
        {"activation", ActivationThreshold},
        {"base", hint.Base},
        {"personal", PersonalPercent},
        {"units", hint.Units},
        {"gifts", hint.Gifts},
    }};
}
constexpr std::array firstTierFigures = tierFigures(FirstGiftTierHint);
constexpr std::array doubleTierFigures = tierFigures(DoubleGiftTierHint);

// The pattern is taken by reference, so it must be a named constant with static storage. That is
// why patterns and captions are declared on their own and not written as literals where they are
// used.
template <const std::string_view &Pattern>
constexpr std::string_view withRuleFigures = TFiguredText<Pattern, ruleFigures>::Text;
template <const std::string_view &Pattern>
constexpr std::string_view withFirstTierFigures = TFiguredText<Pattern, firstTierFigures>::Text;
// Differs from the first tier's template only in the figures. A pattern given to the wrong one
// still compiles and states the other tier's numbers.
template <const std::string_view &Pattern>
constexpr std::string_view withDoubleTierFigures = TFiguredText<Pattern, doubleTierFigures>::Text;

// The personal templates share everything from their third line on.
#define PERSONAL_SECTION                                                                           \
    CRLF "*ЛИЧНЫЙ БОНУС*" CRLF                                                                     \
         "Расчетная база: %PV1% PV - {activation} PV (порог активации) = %PV2% PV" CRLF            \
         "Бонусы у.е. = %PV2% PV * {personal}% = %PV3% у.е." CRLF                                  \
         "Один у.е. равен %PV5% %CUR%." CRLF "*Получается %PV4% %CUR%.*" CRLF

// After "{personal}" the percent sign is plain text. The space behind it keeps it from opening a
// placeholder, so "{personal}% = %PV3%" holds just one word to fill.
constexpr std::string_view personalThouFem =
    "В этом периоде ты заказала продукции на %PV1% PV, что очень неплохо!" CRLF
    "Можно рассчитать бонусы, которые ты получишь." CRLF PERSONAL_SECTION;

constexpr std::string_view personalThouMal =
    "В этом периоде ты заказал продукции на %PV1% PV, что очень неплохо!" CRLF
    "Можно рассчитать бонусы, которые ты получишь." CRLF PERSONAL_SECTION;

// The polite form needs no feminine and masculine variants, so one text serves where «ты» takes
// two.
constexpr std::string_view personalYou =
    "В этом периоде Вы разместили заказов на %PV1% PV, что очень неплохо!" CRLF
    "Можно рассчитать бонусы, которые Вы получите." CRLF PERSONAL_SECTION;

// The hints share their closing lines; the last line has no line break.
#define HINT_FIGURES                                                                                                        \
    CRLF "Личный бонус будет: {tier} PV - {activation} PV = {base} PV, умножаем на {personal}%, " \
         "получаем {units} у.е. (это %PV8% %CUR%)." CRLF                                                                    \
         "Подарочные бонусы: {tier} PV * {gift}% = {gifts} (это %PV9% %CUR%)." CRLF CRLF                                    \
         "*В сумме получится %PV10% %CUR%, это заметно больше, чем сейчас!*"

#define HINT_FIRST_TIER_INTRO                                                                                                                           \
    "Что интересно, начиная с объема в {tier} PV начисляются также и подарочные бонусы в " \
    "размере {gift}%." CRLF CRLF
// "УДВОЕННОМ" is fixed wording, while {gift} follows the rules. If the second tier's rate stops
// being twice the first's, this word has to be changed by hand.
#define HINT_DOUBLE_TIER_INTRO                                                                                                                               \
    "Что интересно, начиная с объема в {tier} PV начисляются подарочные бонусы в УДВОЕННОМ " \
    "размере {gift}%." CRLF CRLF

// Ends with one line break, and HINT_FIGURES begins with another; together they make the blank
// line before the figures.
#define HINT_THOU                                                                                  \
    "Если ты дозакажешь продукции до этого объема, сумма бонусов получится совсем другая." CRLF
#define HINT_YOU                                                                                   \
    "Если Вы дозакажете продукции до этого объема, сумма бонусов получится совсем другая." CRLF

// Each hint is a tier's intro, a form of address and the shared figures. The tier's numbers are
// still names in braces here and differ only once the matching template fills them.
constexpr std::string_view hint200Thou = HINT_FIRST_TIER_INTRO HINT_THOU HINT_FIGURES;
constexpr std::string_view hint200You = HINT_FIRST_TIER_INTRO HINT_YOU HINT_FIGURES;
constexpr std::string_view hint500Thou = HINT_DOUBLE_TIER_INTRO HINT_THOU HINT_FIGURES;
constexpr std::string_view hint500You = HINT_DOUBLE_TIER_INTRO HINT_YOU HINT_FIGURES;

// The same word means different things in different sections: %PV2% is the count of gift bonuses
// here but the calculation base in the personal text. Moving a line between texts therefore
// changes what it prints.
constexpr std::string_view gift200 =
    CRLF "*ПОДАРОЧНЫЕ БОНУСЫ*" CRLF "Начиная с объёма в {tier} PV начисляется {gift}% подарочными "
         "бонусами." CRLF "%PV1% PV * {gift}% = %PV2%." CRLF
         "Каждый бонус равен %PV3% %CUR%. Получаем %PV4% %CUR%." CRLF CRLF
         "*ИТОГО выходит %PV5% %CUR%.*" CRLF;

constexpr std::string_view gift500 =
    CRLF "*ПОДАРОЧНЫЕ БОНУСЫ*" CRLF "%PV1% PV * {gift}% = %PV2%." CRLF
         "Каждый бонус равен %PV3% %CUR%. Получаем %PV4% %CUR%." CRLF CRLF
         "*ИТОГО выходит %PV5% %CUR%.*" CRLF;

// This text has no placeholders and is shown as it stands, so a percent word added here would
// reach the reader unfilled. It ends with the address, without a line break.
constexpr std::string_view below25 =
    "За личный товарооборот объемом до {agreement} PV бонусы не начисляются. " CRLF
    "Нужно сделать хотя бы {agreement}, чтобы закрепить за собой партнёроское соглашение." CRLF CRLF
    "Начиная с {agreement} PV начинает работать программа лояльности Solmerit." CRLF
    "Подробнее о программе можно узнать в этом разделе личного кабинета: " LOYALTY_HELP_URL;

// The six months are written into the wording and do not come from the rules' figures, unlike the
// two volumes.
constexpr std::string_view from25To50 =
    "Достижение объема в {agreement} PV закрепляет за партнёром соглашение с компанией, а также "
    "включает для него программу Solmerit." CRLF
    "Подробнее о программе можно узнать в этом разделе личного кабинета: " LOYALTY_RULES_URL CRLF
        CRLF "Однако достижение объема в {activation} PV дополнительно открывает следующие "
    "возможности:" CRLF "- полноценно активирует соглашение с компанией на 6 месяцев;" CRLF
    "- на любое превышение этого объема начисляются основные бонусы - у.е., которые можно как "
    "тратить на следующие заказы, так и выводить на карту самозанятого или счёт ИП;" CRLF
    "- открывает начисление бонуса наставника;" CRLF
    "- открывает начисления группового бонуса;" CRLF
    "- при первой активации в личном кабинете появляется возможность генерировать "
    "ссылки-приглашения для самостоятельной регистрации нового партнёра или клиента, а также "
    "реферальные ссылки.";

} // namespace

// Starts with a comma, so it reads properly only after a name or other words put in front of it.
constexpr std::string_view sGreetYou = ", здравствуйте!" CRLF CRLF;

constexpr std::string_view sGreetThou = ", привет!" CRLF CRLF;

constexpr std::string_view sPersonalThouFem = withRuleFigures<personalThouFem>;
constexpr std::string_view sPersonalThouMal = withRuleFigures<personalThouMal>;
constexpr std::string_view sPersonalYou = withRuleFigures<personalYou>;

// In "%GB%%" the last sign is plain text, because the value is a bare number: 5 gives "5%". With
// no names in braces, the text needs no filling by the compiler.
constexpr std::string_view sGroupBonus = CRLF
    "*ГРУППОВОЙ БОНУС*" CRLF "Процент бонуса для этого объема: %GB%%" CRLF
    "Сумма группового бонуса = %PV1% PV * %GB%% = %GBS% у.е., в деньгах: %GBC% %CUR%." CRLF CRLF
    "*ОБЩАЯ СУММА НАЧИСЛЕНИЙ БОНУСОВ НА ВНУТРЕННИЙ СЧЕТ: %PV4% %CUR%*" CRLF;

// %BLP% brings its own percent sign, so a value of "3%" would become "3%%" if a second sign were
// added here as in the group bonus text.
constexpr std::string_view sLoyaltyBonus =
    "*БОНУС ЛОЯЛЬНОСТИ*" CRLF "Коэффициент начисления: %BLP%." CRLF
    "Бонусы лояльности = %PV1% PV * %BLP% = %BL1%." CRLF
    "Один бонус равен %PV3% %CUR%. Получаем %PV4% %CUR%." CRLF CRLF
    "*ИТОГО выходит %PV5% %CUR%.*" CRLF;

constexpr std::string_view sUseForOrders =
    "Их можно использовать для оплаты будущих заказов." CRLF CRLF;

// The 200 and 500 in these names are only labels; the volumes printed come from the tier's
// figures.
constexpr std::string_view sHint200Thou = withFirstTierFigures<hint200Thou>;
constexpr std::string_view sHint200You = withFirstTierFigures<hint200You>;
constexpr std::string_view sGift200 = withFirstTierFigures<gift200>;
constexpr std::string_view sHint500Thou = withDoubleTierFigures<hint500Thou>;
constexpr std::string_view sHint500You = withDoubleTierFigures<hint500You>;
constexpr std::string_view sGift500 = withDoubleTierFigures<gift500>;
constexpr std::string_view sBelow25 = withRuleFigures<below25>;
constexpr std::string_view sFrom25To50 = withRuleFigures<from25To50>;

// This message and the next have no TTextId and no row in the table, so a user's set of edited
// texts does not include them.
constexpr std::string_view sCalculating = "Расчет...";
constexpr std::string_view sEnterCorrectPv = "Введите корректное количество PV";

namespace {

// One row of the table. The views refer to constants that last as long as the program, so they can
// be handed out without copying.
struct TTextFacts {
    // The key TextByName searches for. Changing it leaves texts already saved under the former
    // name unfound.
    std::string_view Name;
    std::string_view Caption;
    std::string_view BuiltIn;
};

// The captions that name a rule's figure.
constexpr std::string_view hintThouCaption = "Совет дозаказать до {tier} PV на «ты»";
// One caption pattern serves both tiers; the template that fills it decides which volume it names.
constexpr std::string_view hintYouCaption = "Совет дозаказать до {tier} PV на «Вы»";
constexpr std::string_view giftCaption = "Подарочные бонусы от {tier} PV";
constexpr std::string_view below25Caption = "Объем меньше {agreement} PV";
constexpr std::string_view from25To50Caption = "От {agreement} до {activation} PV";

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
    {"sHint200Thou", withFirstTierFigures<hintThouCaption>, sHint200Thou},
    {"sHint200You", withFirstTierFigures<hintYouCaption>, sHint200You},
    {"sGift200", withFirstTierFigures<giftCaption>, sGift200},
    {"sHint500Thou", withDoubleTierFigures<hintThouCaption>, sHint500Thou},
    {"sHint500You", withDoubleTierFigures<hintYouCaption>, sHint500You},
    {"sGift500", withDoubleTierFigures<giftCaption>, sGift500},
    {"sBelow25", withRuleFigures<below25Caption>, sBelow25},
    {"sFrom25To50", withRuleFigures<from25To50Caption>, sFrom25To50},
}};

// The id is used directly as the row number, with no range check. The compiler does not notice two
// swapped rows: the texts would silently trade names, captions and wording.
const TTextFacts &factsOf(TTextId id)
{
    return textFacts[std::size_t(id)];
}

} // namespace

// Goes through the bytes once, writing a pair for each line end, so "a\nb\r\n" becomes
// "a\r\nb\r\n" and text already in this form is unchanged. Working by bytes cannot split a UTF-8
// letter, as its bytes never equal CR or LF.
std::string CrLfLineEnds(std::string_view text)
{
    std::string result;
    // A lower bound: the result is never shorter than the input and gains one byte for each lone
    // CR or LF.
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result += "\r\n";
            // Skips the LF of a CR LF, which would otherwise count as a second line end. The size
            // is checked before the next byte is read, as a CR may be the last one. LF followed by
            // CR still gives two line ends.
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
    // Relies on the ids running from 0 without gaps. A new text needs its enum entry, a higher
    // ReportTextCount and a table row at the same position.
    for (int i = 0; i < ReportTextCount; ++i)
        ids[std::size_t(i)] = TTextId(i);
    return ids;
}

const TReportTexts &BuiltInReportTexts()
{
    // Built on the first call and kept until the program ends, so the reference stays valid.
    // Callers who want to edit the texts take a copy.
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

// Compares whole names, case included, and gives nullopt for an unknown or empty one.
std::optional<TTextId> TextByName(std::string_view name)
{
    const auto found = std::find_if(textFacts.begin(), textFacts.end(),
                                    [name](const TTextFacts &facts) { return facts.Name == name; });
    if (found == textFacts.end())
        return std::nullopt;
    // The row's position is the id: "sGreetThou" stands in row 1, which is TTextId::GreetThou.
    return TTextId(found - textFacts.begin());
}

// The volumes in a caption are already filled in, so it can be shown directly.
std::string_view TextCaption(TTextId id)
{
    return factsOf(id).Caption;
}
