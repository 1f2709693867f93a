// The Russian texts a report is assembled from: the sixteen built-in ones, their names and
// captions, the placeholders each knows, and the engine's other literals.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The sixteen texts, in the order a message is built from them.
enum class TTextId {
    GreetYou,
    GreetThou,
    PersonalThouFem,
    PersonalThouMal,
    PersonalYou,
    GroupBonus,
    LoyaltyBonus,
    UseForOrders,
    Hint200Thou,
    Hint200You,
    Gift200,
    Hint500Thou,
    Hint500You,
    Gift500,
    Below25,
    From25To50
};
inline constexpr int ReportTextCount = 16;

// One set of report texts: the built-in ones or a user's edited ones.
struct TReportTexts {
    std::array<std::string, ReportTextCount> Texts; // UTF-8, lines end in CR LF, in TTextId order

    const std::string &operator[](TTextId id) const { return Texts[std::size_t(id)]; }
    std::string &operator[](TTextId id) { return Texts[std::size_t(id)]; }

    friend bool operator==(const TReportTexts &, const TReportTexts &) = default;
};

// The text with every line end (LF, CR or CR LF) written as CR LF, as report texts hold them;
// for a text that comes from an editor or a file.
std::string CrLfLineEnds(std::string_view text);

// Every TTextId, in order, for loops.
std::array<TTextId, ReportTextCount> AllTextIds();

// The texts every report was built from before texts could be edited, byte for byte.
const TReportTexts &BuiltInReportTexts();

// The text's name in the settings store and in a texts file, e.g. "sGreetYou".
std::string_view TextName(TTextId id);
std::optional<TTextId> TextByName(std::string_view name);

// The name a partner understands, in Russian, e.g. "Приветствие на «ты»".
std::string_view TextCaption(TTextId id);

// A word in percent signs that a text's section fills in, and what it stands for, in Russian:
// {"%PV1%", "объем PV"}.
struct TPlaceholder {
    std::string_view Word;
    std::string_view Meaning;
};

// The placeholders this text's section knows, in the order they are filled in; "%CUR%" (the
// currency, put in verbatim) comes last in every text that holds money. The greetings know
// the personal section's placeholders, as they are filled in with it. The note on orders and
// the two texts for volumes up to 50 PV know none: they are shown as they are. Declared with
// what fills them (ReportPlaceholders.cpp), so the buttons, their values and the report agree.
std::vector<TPlaceholder> PlaceholdersOf(TTextId id);

// The built-in texts one by one. Constants, so no text waits for the initialisation of another
// global. Lines end in CR LF.
extern const std::string_view sGreetYou;
extern const std::string_view sGreetThou;
extern const std::string_view sPersonalThouFem;
extern const std::string_view sPersonalThouMal;
extern const std::string_view sPersonalYou;
extern const std::string_view sGroupBonus;
extern const std::string_view sLoyaltyBonus;
extern const std::string_view sUseForOrders;
extern const std::string_view sHint200Thou;
extern const std::string_view sHint200You;
extern const std::string_view sGift200;
extern const std::string_view sHint500Thou;
extern const std::string_view sHint500You;
extern const std::string_view sGift500;
extern const std::string_view sBelow25;
extern const std::string_view sFrom25To50;

// The two partner-office pages the texts below 50 PV point to.
extern const std::string_view sLoyaltyHelpUrl;
extern const std::string_view sLoyaltyRulesUrl;

extern const std::string_view sCalculating;    // shown while a report is being built
extern const std::string_view sEnterCorrectPv; // the whole report for an unusable volume
