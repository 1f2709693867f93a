// How long a report, a number reading and an amount writing take.
#include "IncomeReport.h"
#include "NumberRules.h"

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

} // namespace

BENCHMARK_MAIN();
