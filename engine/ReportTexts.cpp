// The fixed Russian texts of the report, character for character.
#include "ReportTexts.h"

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
#define HINT200_FIGURES                                                                                                                \
    CRLF "Личный бонус будет: 200 PV - 50 PV = 150 PV, умножаем на 40%, получаем 60 у.е. (это " \
         "%PV8% %CUR%)." CRLF                                                                                                          \
         "Подарочные бонусы: 200 PV * 20% = 40 (это %PV9% %CUR%)." CRLF HINT_TOTAL

#define HINT500_INTRO                                                                                                                                                    \
    "Что интересно, начиная с объема в 500 PV начисляются подарочные бонусы в УДВОЕННОМ размере " \
    "40%." CRLF CRLF
#define HINT500_FIGURES                                                                                                                 \
    CRLF "Личный бонус будет: 500 PV - 50 PV = 450 PV, умножаем на 40%, получаем 180 у.е. (это " \
         "%PV8% %CUR%)." CRLF                                                                                                           \
         "Подарочные бонусы: 500 PV * 40% = 200 (это %PV9% %CUR%)." CRLF HINT_TOTAL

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
