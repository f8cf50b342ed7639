// Times the calculation core and the worksheet file; run scripts/bench.sh.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/home_prices.h"
#include "core/payment_calculator.h"
#include "core/qualification.h"
#include "numbers/number_text.h"
#include "worksheet/worksheet_file.h"

namespace dwellwise {
namespace {

void BM_FormatDollars(benchmark::State& state) {
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatDollars(value));
        value += 0.01;
    }
}
BENCHMARK(BM_FormatDollars);

void BM_ParseNumber(benchmark::State& state) {
    const std::string text = "$1,234,567.89";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseNumber(text));
    }
}
BENCHMARK(BM_ParseNumber);

void BM_QualifyPayment(benchmark::State& state) {
    const Worksheet sheet = DefaultWorksheet();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QualifyPayment(sheet, DebtRatios{}));
    }
}
BENCHMARK(BM_QualifyPayment);

void BM_CalculateHomePrices(benchmark::State& state) {
    const HomePriceInputs inputs{"$1,300.00", "$1,450.00", "200.00", "100.00", ".00", "5.5", "30"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalculateHomePrices(inputs));
    }
}
BENCHMARK(BM_CalculateHomePrices);

void BM_CalculatePayment(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalculatePayment("200000", "30", "5.5"));
    }
}
BENCHMARK(BM_CalculatePayment);

std::string BenchFile() {
    return (std::filesystem::temp_directory_path() /
            ("dwellwise-bench-" + std::to_string(getpid()) + ".txt"))
        .string();
}

void BM_WriteWorksheetFile(benchmark::State& state) {
    const Worksheet sheet = DefaultWorksheet();
    const std::string path = BenchFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteWorksheetFile(sheet, path));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteWorksheetFile);

void BM_ReadWorksheetFile(benchmark::State& state) {
    const std::string path = BenchFile();
    WriteWorksheetFile(DefaultWorksheet(), path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadWorksheetFile(path));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadWorksheetFile);

}  // namespace
}  // namespace dwellwise

BENCHMARK_MAIN();
