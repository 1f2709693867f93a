// Report assembly: which texts a report is made of, in which order, for the inputs.
#include "IncomeReport.h"

#include "BonusRules.h"
#include "MoneySettingRows.h"
#include "NumberRules.h"
#include "ReportFigures.h"
#include "ReportPlaceholders.h"

#include <string_view>

namespace {

// Turns the raw inputs into the message text or its total. BuildReport parses the volume, answers
// with a single fixed text up to ActivationThreshold, and above it has Assembly append the
// personal, group, loyalty and gift texts in that order. ReportTotal uses the same threshold and
// the same figures, so its total agrees with the report. Assembly only refers to the figures and
// texts, which must outlive it, and its Report serves one call, since it moves the string out.
class Assembly
{
public:
    Assembly(const TReportFigures &figures, const TReportTexts &texts)
        : figures(figures), texts(texts)
    {
    }

    std::string Report()
    {
        addPersonal();
        if (figures.GroupRate > 0)
            add(TTextId::GroupBonus);
        if (figures.ShowsLoyalty()) {
            report += "\r\n";
            add(TTextId::LoyaltyBonus);
        }
        addTail();
        return std::move(report);
    }

private:
    void add(TTextId id) { add(id, texts[id]); }
    void add(TTextId id, std::string_view text)
    {
        AppendWithPlaceholdersFilled(report, text, id, figures);
    }

    // The name is filled in like the personal text, so a placeholder typed there shows its value.
    void addPersonal()
    {
        const ReportInputs &in = figures.Inputs;
        const TTextId personal =
            in.Informal ? (in.Female ? TTextId::PersonalThouFem : TTextId::PersonalThouMal)
                        : TTextId::PersonalYou;
        const std::string_view name = TrimControls(in.PartnerName);
        if (!name.empty()) {
            add(personal, name);
            add(in.Informal ? TTextId::GreetThou : TTextId::GreetYou);
        }
        add(personal);
    }

    void addTail()
    {
        const bool informal = figures.Inputs.Informal;
        // A volume equal to a tier's threshold already belongs to that tier. The hint points to
        // the next tier, so the highest one has none.
        if (figures.Pv < FirstGiftTier.From) {
            report += "\r\n";
            add(TTextId::UseForOrders);
            add(informal ? TTextId::Hint200Thou : TTextId::Hint200You);
        } else if (figures.Pv < DoubleGiftTier.From) {
            add(TTextId::Gift200);
            report += "\r\n";
            add(TTextId::UseForOrders);
            add(informal ? TTextId::Hint500Thou : TTextId::Hint500You);
        } else {
            add(TTextId::Gift500);
            report += "\r\n";
            add(TTextId::UseForOrders);
        }
    }

    const TReportFigures &figures;
    const TReportTexts &texts;
    std::string report;
};

} // namespace

std::string BuildReport(const ReportInputs &inputs, const TReportTexts &texts,
                        const TFormatSettings &format)
{
    const double pv = ParseNumber(inputs.PvText, 0, format);
    // Written as a negation so that a NaN would land here too; it then fails the next test as well
    // and asks for a correct volume.
    if (!(pv > ActivationThreshold)) {
        if (!(pv > 0))
            return std::string(sEnterCorrectPv);
        return texts[pv < AgreementThreshold ? TTextId::Below25 : TTextId::From25To50];
    }
    // The figures are a temporary that Assembly holds by reference; it lives until the end of this
    // statement, so Report has to be called within it.
    return Assembly(FiguresOf(inputs, format, pv), texts).Report();
}

std::string BuildReport(const ReportInputs &inputs, const TFormatSettings &format)
{
    return BuildReport(inputs, BuiltInReportTexts(), format);
}

std::string ReportTotal(const ReportInputs &inputs, const TFormatSettings &format)
{
    const double pv = ParseNumber(inputs.PvText, 0, format);
    if (!(pv > ActivationThreshold))
        return {};
    return FormatAmount(ToDouble(FiguresOf(inputs, format, pv).Total()), format);
}

LoyaltyPreset PresetLoyalty(double pv)
{
    // "Not less than": a volume that is not below the limit for any reason locks the selector.
    if (!(pv < LoyaltyLimit))
        return {.Index = 0, .Locked = true};
    if (pv < AgreementThreshold)
        return {.Index = 0, .Locked = false};
    return {.Index = 1, .Locked = false};
}

void TakeMoneySettings(ReportInputs &inputs, const ReportInputs &settings)
{
    // Each row names a member of ReportInputs, so a setting added to that table is copied here
    // without further code.
    for (const TMoneySettingRow &row : MoneySettingRows)
        inputs.*row.Input = settings.*row.Input;
}
