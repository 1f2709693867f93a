// How long a report, a number reading and an amount writing take.
#include "IncomeReport.h"
#include "NumberRules.h"
#include "TeamRound.h"
#include "TeamTable.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

const TFormatSettings russian{",", "\u00A0"};

ReportInputs inputs(const char *pv, const char *name = "", int loyalty = 0)
{
    ReportInputs in;
    in.PvText = pv;
    in.PartnerName = name;
    in.LoyaltyIndex = loyalty;
    return in;
}

// A fixed mix: below activation, loyalty with a name, both gift tiers, group tiers.
const std::array<ReportInputs, 6> reportMix{
    inputs("10"),  inputs("30"),  inputs("120", "Анна", 2),
    inputs("260"), inputs("750"), inputs("4000"),
};

void BM_BuildReport(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildReport(reportMix[i], russian));
        i = (i + 1) % reportMix.size();
    }
    state.SetLabel("per report, mix of 6");
}
BENCHMARK(BM_BuildReport);

void BM_ParseNumber(benchmark::State &state)
{
    const std::array<const char *, 5> texts{"260", "12.5", " 1,5e2 ", "abc", "999999.99"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseNumber(texts[i], 42, russian));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_ParseNumber);

void BM_FormatAmount(benchmark::State &state)
{
    const std::array<double, 5> values{0, 12.5, 2.675, 12345678901.25, 1.5e13};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatAmount(values[i], russian));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_FormatAmount);

// A team table of 10,000 partners as a Russian Excel saves it: full names of both sexes,
// volumes with decimal commas across every part of the report, phones written every which way.
std::string teamTable()
{
    const std::array<const char *, 4> names{"Иванова Анна Петровна", "Петров Иван Сергеевич",
                                            "Кузнецова Ольга", "Никита Смирнов"};
    const std::array<const char *, 5> volumes{"30", "120,5", "260", "760", "4\u00A0100"};
    const std::array<const char *, 3> phones{"8 (900) 123-45-67", "+7 901 000-00-00", ""};
    std::string table = "ФИО;ЛО;Телефон;Периоды\r\n";
    for (std::size_t i = 0; i < 10'000; ++i)
        table += std::string(names[i % names.size()]) + ";" + volumes[i % volumes.size()] + ";" +
                 phones[i % phones.size()] + ";" + std::to_string(i % 12) + "\r\n";
    return table;
}

// The whole round: the file read, its columns found, every partner's sex guessed and every
// message built.
void BM_TeamRoundOf10000(benchmark::State &state)
{
    const std::string file = teamTable();
    const TReportTexts &texts = BuiltInReportTexts();
    ReportInputs team;
    for (auto _ : state) {
        const TTeamTable table = ReadTeamFile(file);
        const std::vector<TTeamPartner> partners =
            ReadTeamPartners(table.Rows, FindTeamColumns(table.Rows, russian), team, russian);
        for (const TTeamPartner &partner : partners)
            benchmark::DoNotOptimize(TeamMessage(partner, texts, russian));
    }
    state.SetLabel("10 000 rows read and every message built");
}
BENCHMARK(BM_TeamRoundOf10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
