// Times the calculation core and the worksheet file, and counts what each
// call allocates; run scripts/bench.sh.
//
// Every benchmark reports, per call, the heap allocations made and their
// bytes ("allocs", "bytes"), and what the texts it returns need at the
// least ("need_allocs", "need_bytes": one block of length + 1 bytes for
// each text longer than the strings' inline buffer, nothing for a shorter
// one). After the timings a table lists them again and marks each call that
// allocates more than its result texts need.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/schedule_command.h"
#include "core/home_prices.h"
#include "core/loan_schedule.h"
#include "core/payment_calculator.h"
#include "core/qualification.h"
#include "core/schedule/paid_schedule.h"
#include "core/schedule/schedule_csv.h"
#include "core/schedule/schedule_csv_testing.h"
#include "core/schedule/schedule_summary.h"
#include "core/what_if/debts_to_clear.h"
#include "core/what_if/full_cost.h"
#include "core/what_if/scenarios.h"
#include "core/what_if/what_if_comparison.h"
#include "numbers/annuity.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"
#include "worksheet/entry_rules.h"
#include "worksheet/worksheet_file.h"

// ---- allocation counting ------------------------------------------------
// The global operator new of this program counts every allocation; the
// benchmarks read the counts before and after their timed loop. Single
// threaded, as the benchmarks are.

namespace {

std::size_t gAllocations = 0;
std::size_t gBytes = 0;

void* Allocate(std::size_t size) {
    ++gAllocations;
    gBytes += size;
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++gAllocations;
    gBytes += size;
    const auto align = static_cast<std::size_t>(alignment);
    if (void* block = std::aligned_alloc(align, (size + align - 1) / align * align)) {
        return block;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}

namespace dwellwise {
namespace {

// What a result's texts need at the least.
struct Need {
    std::size_t allocations = 0;
    std::size_t bytes = 0;

    Need& operator+=(const std::string& text) {
        // A text that fits the string's inline buffer needs no block.
        if (text.size() > std::string().capacity()) {
            ++allocations;
            bytes += text.size() + 1;
        }
        return *this;
    }
    Need& operator+=(const std::optional<std::string>& text) {
        return text ? *this += *text : *this;
    }
    // A vector needs one block of exactly its elements, none when empty.
    template <typename T>
    Need& operator+=(const std::vector<T>& items) {
        if (!items.empty()) {
            ++allocations;
            bytes += items.size() * sizeof(T);
        }
        return *this;
    }
    Need& operator+=(const Need& other) {
        allocations += other.allocations;
        bytes += other.bytes;
        return *this;
    }
};

Need NeedOf(const std::string& text) {
    Need need;
    need += text;
    return need;
}

Need NeedOf(const QualificationResult& result) {
    Need need;
    need += result.worksheet.debtsText;
    for (const std::string* text :
         {&result.lblRATIO1, &result.lblRATIO2, &result.lblmq, &result.lblmq2, &result.lblmort,
          &result.lblmort2, &result.lblmd, &result.lblmd2, &result.lbldq, &result.lbldq2,
          &result.lbld, &result.lblDRATIO3, &result.lblDRATIO1, &result.lbllower}) {
        need += *text;
    }
    return need;
}

Need NeedOf(const HomePriceResult& result) {
    Need need;
    for (const std::string* text :
         {&result.taxes, &result.insurance, &result.downPayment, &result.lowerPrice,
          &result.upperPrice, &result.lowerTotal, &result.upperTotal}) {
        need += *text;
    }
    return need;
}

Need NeedOf(const PaymentSummary& result) {
    Need need;
    need += result.monthlyText;
    need += result.totalText;
    return need;
}

template <typename T>
Need NeedOf(const std::vector<T>& items) {
    Need need;
    need += items;
    return need;
}

Need NeedOf(const ScheduleResult& result) {
    return NeedOf(result.schedule.rows);
}

Need NeedOf(const ScheduleSummary& summary) {
    Need need;
    for (const std::string* text :
         {&summary.loan, &summary.apr, &summary.term, &summary.payment, &summary.payments,
          &summary.totalInterest, &summary.totalPaid, &summary.payoff, &summary.monthsSaved,
          &summary.interestSaved, &summary.calculatorTotal, &summary.totalExtra,
          &summary.totalWithoutExtras, &summary.totalNote, &summary.unusedNote}) {
        need += *text;
    }
    return need;
}

Need NeedOf(const ScheduleCommandResult& result) {
    return NeedOf(result.text);
}

Need NeedOf(const WorksheetReaction& result) {
    Need need;
    need += result.debtsText;
    return need;
}

Need NeedOf(const Worksheet& sheet) {
    Need need;
    need += sheet.income;
    for (const CreditorLine& line : sheet.lines) {
        need += line.description;
        need += line.payment;
    }
    return need;
}

Need NeedOf(const std::optional<Worksheet>& sheet) {
    return sheet ? NeedOf(*sheet) : Need{};
}

// A save's result holds no text but the failure reason (empty on success).
Need NeedOf(const SaveResult& result) {
    return NeedOf(result.reason);
}

// The last figures of each benchmark, for the table at the end.
struct Figures {
    double allocations = 0;
    double bytes = 0;
    Need need;
};
std::map<std::string, Figures>& Table() {
    static std::map<std::string, Figures> table;
    return table;
}

// Counts the allocations of the timed loop; `need` is what one call's
// result texts need.
class Counting {
  public:
    Counting(benchmark::State& state, const char* name)
        : state_(state), name_(name), allocations_(gAllocations), bytes_(gBytes) {}

    void report(const Need& need) {
        const auto calls = static_cast<double>(state_.iterations());
        Figures& figures = Table()[name_];
        figures.allocations = static_cast<double>(gAllocations - allocations_) / calls;
        figures.bytes = static_cast<double>(gBytes - bytes_) / calls;
        figures.need = need;
        state_.counters["allocs"] = figures.allocations;
        state_.counters["bytes"] = figures.bytes;
        state_.counters["need_allocs"] = static_cast<double>(need.allocations);
        state_.counters["need_bytes"] = static_cast<double>(need.bytes);
    }

  private:
    benchmark::State& state_;
    const char* name_;
    std::size_t allocations_;
    std::size_t bytes_;
};

// Declared here, as the comparison's type lives outside this file's
// unnamed namespace and so is not found by its argument.
Need NeedOf(const WhatIfComparison& comparison);

// Runs `call` in the timed loop of the benchmark `name` and reports its allocations against what
// its result needs, together with `beyondResult`, what the call needs besides.
template <typename Call>
void Measure(benchmark::State& state, const char* name, Call call, const Need& beyondResult = {}) {
    Need need = NeedOf(call());
    need += beyondResult;
    Counting counting(state, name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(call());
    }
    counting.report(need);
}

// Runs `call`, which returns no text, in the timed loop.
template <typename Call>
void MeasureValue(benchmark::State& state, const char* name, Call call) {
    Counting counting(state, name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(call());
    }
    counting.report({});
}

// ---- number texts ---------------------------------------------------------

void BM_FormatDollars(benchmark::State& state) {
    Measure(state, __func__, [] { return FormatDollars(1234567.891); });
}
BENCHMARK(BM_FormatDollars);

void BM_FormatDollarsLarge(benchmark::State& state) {
    Measure(state, __func__, [] { return FormatDollars(-98765432109.875); });
}
BENCHMARK(BM_FormatDollarsLarge);

void BM_FormatAmount(benchmark::State& state) {
    Measure(state, __func__, [] { return FormatAmount(1234567.891); });
}
BENCHMARK(BM_FormatAmount);

void BM_FormatWhole(benchmark::State& state) {
    Measure(state, __func__, [] { return FormatWhole(35.5); });
}
BENCHMARK(BM_FormatWhole);

void BM_FormatInteger(benchmark::State& state) {
    Measure(state, __func__, [] { return FormatInteger(30); });
}
BENCHMARK(BM_FormatInteger);

void BM_FormatPlainDouble(benchmark::State& state) {
    Measure(state, __func__, [] { return FormatPlain(6.125); });
}
BENCHMARK(BM_FormatPlainDouble);

void BM_FormatPlainDoubleLarge(benchmark::State& state) {
    Measure(state, __func__, [] { return FormatPlain(1e20); });
}
BENCHMARK(BM_FormatPlainDoubleLarge);

void BM_ParseLeadingNumber(benchmark::State& state) {
    const std::string text = "1234.56 dollars";
    MeasureValue(state, __func__, [&] { return ParseLeadingNumber(text); });
}
BENCHMARK(BM_ParseLeadingNumber);

void BM_ParseLeadingNumberHex(benchmark::State& state) {
    const std::string text = "&HFFFF";
    MeasureValue(state, __func__, [&] { return ParseLeadingNumber(text); });
}
BENCHMARK(BM_ParseLeadingNumberHex);

void BM_ParseNumber(benchmark::State& state) {
    const std::string text = "$1,234,567.89";
    MeasureValue(state, __func__, [&] { return ParseNumber(text); });
}
BENCHMARK(BM_ParseNumber);

void BM_ParseNumberNegative(benchmark::State& state) {
    const std::string text = " ($1,234.50) ";
    MeasureValue(state, __func__, [&] { return ParseNumber(text); });
}
BENCHMARK(BM_ParseNumberNegative);

void BM_ParseNumberLongDigits(benchmark::State& state) {
    const std::string text = "123456789012345678901234567890.123456789012345678901234567890";
    MeasureValue(state, __func__, [&] { return ParseNumber(text); });
}
BENCHMARK(BM_ParseNumberLongDigits);

void BM_PaymentFor(benchmark::State& state) {
    MeasureValue(state, __func__, [] { return PaymentFor(0.055 / 12, 360, 200000); });
}
BENCHMARK(BM_PaymentFor);

void BM_PresentValueFor(benchmark::State& state) {
    MeasureValue(state, __func__, [] { return PresentValueFor(0.055 / 12, 360, -1135.58); });
}
BENCHMARK(BM_PresentValueFor);

// ---- the calculations -------------------------------------------------

void BM_CheckAmountEntry(benchmark::State& state) {
    const std::string text = "1,234.50";
    MeasureValue(state, __func__, [&] { return CheckAmountEntry(text); });
}
BENCHMARK(BM_CheckAmountEntry);

void BM_TotalDebts(benchmark::State& state) {
    const Worksheet sheet = DefaultWorksheet();
    MeasureValue(state, __func__, [&] { return TotalDebts(sheet); });
}
BENCHMARK(BM_TotalDebts);

void BM_DecideCalculateTotal(benchmark::State& state) {
    const Worksheet sheet = DefaultWorksheet();
    Measure(state, __func__, [&] { return DecideCalculateTotal(sheet); });
}
BENCHMARK(BM_DecideCalculateTotal);

void BM_QualifyPayment(benchmark::State& state) {
    const Worksheet sheet = DefaultWorksheet();
    Measure(state, __func__, [&] { return QualifyPayment(sheet, DebtRatios{}); });
}
BENCHMARK(BM_QualifyPayment);

void BM_QualifyPaymentRefused(benchmark::State& state) {
    Worksheet sheet = DefaultWorksheet();
    sheet.income = "100";
    Measure(state, __func__, [&] { return QualifyPayment(sheet, DebtRatios{}); });
}
BENCHMARK(BM_QualifyPaymentRefused);

void BM_CalculateHomePrices(benchmark::State& state) {
    const HomePriceInputs inputs{"$1,300.00", "$1,450.00", "200.00", "100.00", ".00", "5.5", "30"};
    Measure(state, __func__, [&] { return CalculateHomePrices(inputs); });
}
BENCHMARK(BM_CalculateHomePrices);

void BM_CalculatePayment(benchmark::State& state) {
    Measure(state, __func__, [] { return CalculatePayment("200000", "30", "5.5"); });
}
BENCHMARK(BM_CalculatePayment);

// ---- the loan schedule -------------------------------------------------

// 40 years at 5.5% with 50 a month extra: 453 payments, and the 480 of the
// same loan without extras, for the months and interest saved.
ScheduleRequest FortyYearsWithExtras() {
    ScheduleRequest request;
    request.amount = "200000";
    request.years = 40;
    request.aprEighths = 44;
    request.extraMonthly = "50";
    return request;
}

// What the schedule is measured against: 480 rows of six integers written
// into a vector of their exact size, with no arithmetic beyond a count.
void BM_ScheduleFloorWrite480Rows(benchmark::State& state) {
    Measure(state, __func__, [] {
        std::vector<ScheduleRow> rows;
        rows.reserve(480);
        for (int month = 1; month <= 480; ++month) {
            const std::int64_t n = month;
            rows.push_back(ScheduleRow{month, n, n, n, n, n});
        }
        return rows;
    });
}
BENCHMARK(BM_ScheduleFloorWrite480Rows);

void BM_Schedule40YearsMonthlyExtra(benchmark::State& state) {
    const ScheduleRequest request = FortyYearsWithExtras();
    state.counters["rows"] = static_cast<double>(ComputeSchedule(request).schedule.rows.size());
    Measure(state, __func__, [&] { return ComputeSchedule(request); });
}
BENCHMARK(BM_Schedule40YearsMonthlyExtra);

void BM_Schedule40Years(benchmark::State& state) {
    ScheduleRequest request = FortyYearsWithExtras();
    request.extraMonthly.clear();
    Measure(state, __func__, [&] { return ComputeSchedule(request); });
}
BENCHMARK(BM_Schedule40Years);

void BM_ScheduleYearlyTotals(benchmark::State& state) {
    PaidScheduleRequest request;
    request.loan = FortyYearsWithExtras();
    const PaidSchedule schedule = ComputePaidSchedule(request).paid;
    MeasureValue(state, __func__, [&] { return LoanYearTotals(schedule).size(); });
}
BENCHMARK(BM_ScheduleYearlyTotals);

void BM_ScheduleSummary(benchmark::State& state) {
    const LoanSchedule schedule = ComputeSchedule(FortyYearsWithExtras()).schedule;
    Measure(state, __func__, [&] { return SummarizeSchedule(schedule); });
}
BENCHMARK(BM_ScheduleSummary);

void BM_ScheduleCsv(benchmark::State& state) {
    const LoanSchedule schedule = ComputeSchedule(FortyYearsWithExtras()).schedule;
    Measure(state, __func__, [&] { return ScheduleCsv(schedule); });
}
BENCHMARK(BM_ScheduleCsv);

// The command line's whole work: arguments to the CSV text.
void BM_ScheduleCommand(benchmark::State& state) {
    const std::vector<std::string> arguments = {"200000", "40", "5.5", "--extra-monthly", "50"};
    // The schedule's rows are made and let go on the way to the text.
    Measure(
        state, __func__, [&] { return RunScheduleCommand(arguments); },
        NeedOf(ComputeSchedule(FortyYearsWithExtras())));
}
BENCHMARK(BM_ScheduleCommand);

// ---- the worksheet file -------------------------------------------------

// A worksheet whose every line is filled, with long descriptions.
Worksheet FullWorksheet() {
    Worksheet sheet = DefaultWorksheet();
    sheet.income = "12345.67";
    for (std::size_t i = 0; i < kCreditorLines; ++i) {
        sheet.lines[i] = {"Creditor \"" + std::to_string(i + 1) + "\" of the house",
                          std::to_string(100 + i) + ".25"};
    }
    return sheet;
}

void BM_WorksheetFileText(benchmark::State& state) {
    const Worksheet sheet = DefaultWorksheet();
    Measure(state, __func__, [&] { return WorksheetFileText(sheet); });
}
BENCHMARK(BM_WorksheetFileText);

void BM_WorksheetFileTextFull(benchmark::State& state) {
    const Worksheet sheet = FullWorksheet();
    Measure(state, __func__, [&] { return WorksheetFileText(sheet); });
}
BENCHMARK(BM_WorksheetFileTextFull);

void BM_ReadWorksheetText(benchmark::State& state) {
    const std::string bytes = WorksheetFileText(DefaultWorksheet());
    Measure(state, __func__, [&] { return ReadWorksheetText(bytes); });
}
BENCHMARK(BM_ReadWorksheetText);

void BM_ReadWorksheetTextFull(benchmark::State& state) {
    const std::string bytes = WorksheetFileText(FullWorksheet());
    Measure(state, __func__, [&] { return ReadWorksheetText(bytes); });
}
BENCHMARK(BM_ReadWorksheetTextFull);

std::string BenchFile() {
    return (std::filesystem::temp_directory_path() /
            ("dwellwise-bench-" + std::to_string(getpid()) + ".txt"))
        .string();
}

// A save needs the file's text once, the name of its folder (to look for what killed saves left
// and to flush the new name), and the name its new file takes before it is renamed over the old
// one: "folder/.name.xxxxxxxx.tmp", 14 characters longer than the path.
Need SaveNeed(const Worksheet& sheet, const std::string& path) {
    Need need = NeedOf(WorksheetFileText(sheet));
    need += path.substr(0, path.rfind('/'));
    need += std::string(path.size() + 14, '.');
    return need;
}

void BM_WriteWorksheetFile(benchmark::State& state) {
    const Worksheet sheet = DefaultWorksheet();
    const std::string path = BenchFile();
    Measure(
        state, __func__, [&] { return WriteWorksheetFile(sheet, path); }, SaveNeed(sheet, path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteWorksheetFile);

void BM_ReadWorksheetFile(benchmark::State& state) {
    const std::string path = BenchFile();
    WriteWorksheetFile(DefaultWorksheet(), path);
    Measure(state, __func__, [&] { return ReadWorksheetFile(path); });
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadWorksheetFile);

void BM_WorksheetFileRoundTrip(benchmark::State& state) {
    const Worksheet sheet = FullWorksheet();
    const std::string path = BenchFile();
    Measure(
        state, __func__,
        [&] {
            WriteWorksheetFile(sheet, path);
            return ReadWorksheetFile(path);
        },
        SaveNeed(sheet, path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WorksheetFileRoundTrip);

// ---- the What If window --------------------------------------------------

Need NeedOf(const PriceRange& range) {
    Need need;
    for (const std::string* text : {&range.standardPayment, &range.flexiblePayment,
                                    &range.standardPrice, &range.flexiblePrice}) {
        need += *text;
    }
    return need;
}

Need NeedOf(const GuidelineRange& range) {
    Need need;
    for (const std::string* text : {&range.paymentWithDebts, &range.paymentWithoutDebts,
                                    &range.priceWithDebts, &range.priceWithoutDebts}) {
        need += *text;
    }
    return need;
}

Need NeedOf(const WhatIfComparison& window) {
    Need need = NeedOf(window.debts.before);
    need += window.debts.lines;
    for (const ClearedLine& line : window.debts.lines) {
        for (const std::string* text : {&line.creditor, &line.payment, &line.standardPaymentGain,
                                        &line.standardPriceGain, &line.flexiblePriceGain}) {
            need += *text;
        }
        need += NeedOf(line.after);
    }
    const ClearingPlan& plan = window.debts.plan;
    need += plan.amount;
    need += plan.lines;
    need += plan.totalPayment;
    need += NeedOf(plan.after);
    need += window.grid.years;
    need += window.grid.aprEighths;
    need += window.grid.cells;
    for (const ScenarioCell& cell : window.grid.cells) {
        need += cell.standardPrice;
        need += cell.flexiblePrice;
    }
    need += window.guidelines;
    for (const GuidelineRow& row : window.guidelines) {
        need += row.name;
        need += row.ratios;
        need += NeedOf(row.range);
    }
    for (const FullCostEnd* end : {&window.fullCost.standard, &window.fullCost.flexible}) {
        for (const std::string* text : {&end->price, &end->principalAndInterest, &end->taxes,
                                        &end->insurance, &end->hoa, &end->pmi, &end->total}) {
            need += *text;
        }
    }
    return need;
}

// 16 debt rows whose hint takes 7 of them (11,440 sets of 7 to weigh), a
// 4 x 5 grid (a 25-year term), 4 guidelines and the PMI range.
void BM_WhatIfFullRecomputation(benchmark::State& state) {
    WhatIfRequest request;
    request.sheet = FullWorksheet();
    request.choices.years = 25;
    request.choices.downPayment = "20000";
    request.hoa = "150";
    request.pmiRate = "0.5";
    const WhatIfComparison window = CompareWhatIf(request);
    state.counters["plan_lines"] = static_cast<double>(window.debts.plan.lines.size());
    state.counters["grid_cells"] = static_cast<double>(window.grid.cells.size());
    // The sets of lines weighed for the plan are made and let go.
    Measure(state, __func__, [&] { return CompareWhatIf(request); });
}
BENCHMARK(BM_WhatIfFullRecomputation);

// What a keystroke in a loan-program box recomputes: the five programs'
// highest prices, each a search over the price in cents, with the
// mortgage insurance over the loan's schedule.
void BM_LoanProgramsRecomputation(benchmark::State& state) {
    WhatIfRequest request;
    request.sheet = FullWorksheet();
    request.hoa = "150";
    request.programs.cash = "25000";
    MeasureValue(state, __func__, [&] { return SolveLoanProgramsFor(request).rows.size(); });
}
BENCHMARK(BM_LoanProgramsRecomputation);

// The table after the timings; the exit status stays 0 either way, as
// this is a report, not a test.
void PrintAllocationTable() {
    std::printf("\nAllocations per call against what the result texts need:\n");
    std::printf("%-30s %8s %9s %12s %11s\n", "benchmark", "allocs", "bytes", "need_allocs",
                "need_bytes");
    // The benchmark library itself allocates a block or so per run of a
    // loop, which spreads to far less than 0.01 per call; its few dozen
    // bytes spread to less than half a byte per call even in the slow file
    // benchmarks of a thousand calls, where a call's own excess is at least
    // a whole byte.
    constexpr double kBlockSlack = 0.01;
    constexpr double kByteSlack = 0.5;
    int over = 0;
    for (const auto& [name, figures] : Table()) {
        const bool moreBlocks =
            figures.allocations > static_cast<double>(figures.need.allocations) + kBlockSlack;
        const bool moreBytes = figures.bytes > static_cast<double>(figures.need.bytes) + kByteSlack;
        const char* verdict = moreBlocks  ? "  more blocks than needed"
                              : moreBytes ? "  more bytes than needed"
                                          : "";
        over += moreBlocks || moreBytes ? 1 : 0;
        std::printf("%-30s %8.2f %9.1f %12zu %11zu%s\n", name.c_str(), figures.allocations,
                    figures.bytes, figures.need.allocations, figures.need.bytes, verdict);
    }
    std::printf("%d of %zu allocate more than their result texts need.\n", over, Table().size());
}

}  // namespace
}  // namespace dwellwise

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dwellwise::PrintAllocationTable();
    return 0;
}
