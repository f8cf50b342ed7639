/*
 * Turns a computed loan schedule into the labelled lines and sentences that stand above and below
 * its table. SummarizeSchedule formats the schedule's cents and counts into texts, SummaryLines
 * puts those in a fixed order, and PaidSummaryLines appends dates, housing costs, mortgage
 * insurance and fees. PrintedSummaryLines then inserts what was typed between those two groups, so
 * it depends on the loan's own lines coming first. PaidSummaryNotes supplies the explanatory
 * sentences separately. Nothing here changes a schedule or keeps state between calls; amounts stay
 * whole cents until they are formatted.
 */
#include "core/schedule/schedule_summary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <tuple>

#include "core/lending/lending_rules.h"
#include "core/loan_terms.h"
#include "numbers/number_format.h"

namespace dwellwise {
namespace {

// The pieces in one string of exactly their length (reserve would round a
// short one up to twice the inline buffer).
std::string Joined(std::initializer_list<std::string_view> pieces) {
    // Two passes: the first adds up the sizes, the second copies into the finished buffer. The
    // pieces are views, so what they point at must live until the call returns; temporaries made
    // inside a caller's braces do, because they last to the end of the full expression.
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string text(size, ' ');
    char* at = text.data();
    for (const std::string_view piece : pieces) {
        at = std::copy(piece.begin(), piece.end(), at);
    }
    return text;
}

// Just the count 1 takes the singular, so 0 reads "0 months".
std::string CountText(int count, std::string_view one, std::string_view many) {
    return Joined({FormatInteger(count), " ", count == 1 ? one : many});
}

// Picks one of three sentences: what the extras saved, that the total equals payment × months, or
// by how many cents it differs and why. Extras are tested first, because with them the comparison
// with payment × months no longer explains anything.
std::string TotalNote(const LoanSchedule& schedule) {
    // A schedule without rows counts as a last payment of 0 cents, since back() on an empty vector
    // is undefined.
    const std::string last =
        FormatCentsAsDollars(schedule.rows.empty() ? 0 : schedule.rows.back().payment);
    if (schedule.totalExtra > 0) {
        // Against the same loan without extras, not against payment ×
        // months: that total carries the plain loan's own last-payment
        // adjustment, which would put cents between the two figures. Where
        // the payment alone falls short of what is owed, the last payment
        // carries the extra that pays off the rest.
        const std::int64_t lastExtra = schedule.rows.empty() ? 0 : schedule.rows.back().extra;
        // The two pieces about the last extra are empty together when that extra is zero, so the
        // sentence closes up around them without a stray space or amount.
        return Joined({"The extra payments save ", FormatCentsAsDollars(schedule.interestSaved),
                       " of interest: the total paid is that much less than without them. The "
                       "last payment, ",
                       last, lastExtra > 0 ? " with an extra of " : "",
                       lastExtra > 0 ? FormatCentsAsDollars(lastExtra) : "",
                       ", pays off what is left."});
    }
    // In cents, and signed: a total of $431,677.04 against $431,676.00 gives 104, which reads
    // "$1.04 more than". A payment rounded up makes the last payment smaller and the difference
    // negative.
    const std::int64_t difference = schedule.totalPaid - schedule.calculatorTotal;
    if (difference == 0) {
        return "The total paid is payment × months: the last payment is the same as the others.";
    }
    // The sign moves into the words "less than" or "more than", so the amount itself is formatted
    // without one.
    const std::string gap = FormatCentsAsDollars(difference < 0 ? -difference : difference);
    const std::string_view side = difference < 0 ? " less than " : " more than ";
    return Joined({"The total paid is ", gap, side, "payment × months: the last payment, ", last,
                   ", pays off what rounding the payment to the cent left."});
}

// Whether an extra first due with payment `month` is never paid: the loan
// is paid off before it, or by the payment it comes with where that
// payment covers the balance alone and so takes no extra.
bool Unpaid(const LoanSchedule& schedule, int month) {
    // The order of the tests matters: with no rows, a month of 1 or more is already beyond 0
    // payments, so back() is not reached. Callers therefore check that the month is above zero
    // first. With 252 rows, month 300 is unpaid, month 200 is not, and month 252 depends on the
    // last row's extra.
    const auto payments = static_cast<int>(schedule.rows.size());
    return month > payments || (month == payments && schedule.rows.back().extra == 0);
}

// Builds up to two sentences, one for each dated extra that the payoff came too early for. A month
// of zero gets no sentence.
std::string UnusedNote(const LoanSchedule& schedule) {
    const std::string payoff = FormatInteger(static_cast<int>(schedule.rows.size()));
    std::string note;
    if (schedule.extraOnceMonth > 0 && Unpaid(schedule, schedule.extraOnceMonth)) {
        note = Joined({"The one-time extra with payment ", FormatInteger(schedule.extraOnceMonth),
                       " is not paid: the loan is paid off with payment ", payoff, "."});
    }
    // The month within the loan year is also the number of the payment where the yearly extra
    // first falls due. If that first one is unpaid, the later ones are too, so a single test
    // covers them all.
    if (schedule.extraYearlyMonth > 0 && Unpaid(schedule, schedule.extraYearlyMonth)) {
        // The note is both a piece and the target. That works because Joined returns a separate
        // string, finished before the assignment replaces the old text; the space is added just
        // when a first sentence is there.
        note = Joined({note, note.empty() ? "" : " ", "The yearly extra in month ",
                       FormatInteger(schedule.extraYearlyMonth),
                       " is never paid: the loan is paid off with payment ", payoff, "."});
    }
    return note;
}

// "0.5% a year" of a rate in thousandths of a percent, in basis points
// with `scale` 100.
std::string RateText(int rate, double scale) {
    return Joined({FormatPlain(rate / scale), "% a year"});
}

// "payment 97, May 2035", or "payment 97" where the rows have no dates.
std::string PaymentText(const PaidSchedule& paid, int payment) {
    const std::string number = FormatInteger(payment);
    if (!paid.firstPayment) {
        return Joined({"payment ", number});
    }
    return Joined(
        {"payment ", number, ", ", MonthYearText(PaymentDate(*paid.firstPayment, payment))});
}

// Which payment a PMI rule names, and what it is called.
int RulePayment(const PmiEnd& end) {
    // None gives 0, which no last charged payment falls below, so PmiEndedBy does not take a loan
    // without a rule for one ended by the payoff. Leaving out a default lets a compiler that warns
    // about unhandled enumerators point here when a rule is added.
    switch (end.rule) {
        case PmiEndRule::OnRequest:
            return end.onRequest;
        case PmiEndRule::Automatic:
            return end.automatic;
        case PmiEndRule::Midpoint:
            return end.midpoint;
        case PmiEndRule::None:
            break;
    }
    return 0;
}

// What ended PMI: the rule, or the payoff where the loan is paid off
// before the rule's payment (the request not made, extras large enough).
std::string PmiEndedBy(const PaidSchedule& paid) {
    const PmiEnd& end = paid.pmiEnd;
    // The charge stopping short of the rule's own payment means the loan ran out first. If the
    // rule names payment 97 and PMI was last charged with payment 80, the payoff ended it; if it
    // was last charged with 97, the rule did.
    if (end.lastCharged < RulePayment(end)) {
        return "the payoff";
    }
    switch (end.rule) {
        case PmiEndRule::OnRequest:
            return "the request at 80%";
        case PmiEndRule::Automatic:
            return "the scheduled 78%";
        case PmiEndRule::Midpoint:
            return "the midpoint";
        case PmiEndRule::None:
            break;
    }
    return "";
}

// Appends to the caller's lines in display order, and expects a schedule whose mortgage insurance
// is conventional PMI: the total it labels as PMI is the field that AddMipLines labels as MIP.
void AddPmiLines(const PaidSchedule& paid, std::vector<SummaryLine>& lines) {
    // Without an end rule there is no charge to describe, so one line replaces the whole group,
    // and the early return keeps payment numbers that mean nothing from being printed.
    if (paid.pmiEnd.rule == PmiEndRule::None) {
        lines.push_back({SummaryLineId::PmiNotCharged, "PMI",
                         "not charged: the loan is 80% of the price or less"});
        return;
    }
    const PmiEnd& end = paid.pmiEnd;
    lines.push_back({SummaryLineId::PmiRate, "PMI rate", RateText(paid.pmiRateThousandths, 1000)});
    lines.push_back(
        {SummaryLineId::PmiMonthly, "PMI a month", FormatCentsAsDollars(paid.pmiMonthly)});
    // The payment at 80% is given even when the request is not made; the label alone tells the two
    // cases apart, so the reader can still see when asking would have been possible.
    lines.push_back({SummaryLineId::PmiAt80,
                     paid.pmiRequestAt80 ? "PMI on request at 80%" : "PMI at 80%, not asked for",
                     PaymentText(paid, end.onRequest)});
    lines.push_back(
        {SummaryLineId::PmiAt78, "PMI by itself at 78%", PaymentText(paid, end.automatic)});
    lines.push_back(
        {SummaryLineId::PmiAtMidpoint, "PMI at the midpoint", PaymentText(paid, end.midpoint)});
    lines.push_back({SummaryLineId::PmiEndedBy, "PMI ended by", PmiEndedBy(paid)});
    lines.push_back({SummaryLineId::PmiLastPayment, "Last payment with PMI",
                     PaymentText(paid, end.lastCharged)});
    lines.push_back(
        {SummaryLineId::TotalPmi, "Total PMI", FormatCentsAsDollars(paid.totalMortgageInsurance)});
    // Both totals are in cents, and the second is what is paid with the extras, so the order of
    // the subtraction makes a saving positive.
    lines.push_back({SummaryLineId::PmiSaved, "PMI saved by the extras",
                     FormatCentsAsDollars(paid.pmiWithoutExtras - paid.totalMortgageInsurance)});
}

void AddMipLines(const PaidSchedule& paid, std::vector<SummaryLine>& lines) {
    lines.push_back(
        {SummaryLineId::FhaBaseLoan, "FHA base loan", FormatCentsAsDollars(paid.baseLoan)});
    lines.push_back({SummaryLineId::FhaUpfrontPremium, "FHA upfront premium, financed",
                     FormatCentsAsDollars(paid.upfrontPremium)});
    lines.push_back({SummaryLineId::FhaAnnualPremium, "FHA annual premium",
                     RateText(paid.mipBasisPoints, 100)});
    lines.push_back({SummaryLineId::FhaPremiumYears, "FHA annual premium charged for",
                     paid.mipForLife ? std::string("the life of the loan")
                                     : CountText(paid.mipYears, "year", "years")});
    // The first entry of the premium list is the first year's. An empty list shows a zero amount,
    // because front() on it would be undefined.
    lines.push_back({SummaryLineId::MipMonthly, "MIP a month in the first year",
                     FormatCentsAsDollars(paid.mip.empty() ? 0 : paid.mip.front().monthly)});
    lines.push_back(
        {SummaryLineId::TotalMip, "Total MIP", FormatCentsAsDollars(paid.totalMortgageInsurance)});
}

// `part` of `whole` in hundredths of a percent, rounded up, for a part of
// at most the whole (so that no step overflows): long division, one digit
// at a time.
std::int64_t HundredthsOfPercentUp(std::int64_t part, std::int64_t whole) {
    // Four more digits after the whole quotient amount to multiplying by 10,000 without forming
    // that product. For 100 of 110 the quotient starts at 0 and the digits are 9, 0, 9, 0, giving
    // 9090 with a rest of 100. The whole must be above zero, which TypedLines checks through the
    // price.
    std::int64_t quotient = part / whole;
    std::int64_t rest = part % whole;
    for (int digit = 0; digit < 4; ++digit) {
        // The rest is below the whole here, so this product stays under ten times the whole.
        rest *= 10;
        quotient = quotient * 10 + rest / whole;
        rest %= whole;
    }
    // Any rest lifts the result by one hundredth, so 9090 with a rest becomes 9091, while an exact
    // 95% stays 9500.
    return quotient + (rest > 0 ? 1 : 0);
}

// "90.91%", "96.5%", "95%".
std::string PercentText(std::int64_t hundredths) {
    // Both digits are made first and trailing zeros dropped after, which keeps a leading zero:
    // 9505 gives "05" and "95.05%", 9650 gives "50", then "5" and "96.5%", and 9500 ends up with
    // no fraction and no point.
    std::string fraction = {static_cast<char>('0' + hundredths % 100 / 10),
                            static_cast<char>('0' + hundredths % 10)};
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    return Joined({std::to_string(hundredths / 100), fraction.empty() ? "" : ".", fraction, "%"});
}

// The lines of what was typed that the summary's figures do not show.
std::vector<SummaryLine> TypedLines(const PaidScheduleRequest& request, const PaidSchedule& paid) {
    std::vector<SummaryLine> lines;
    // The request holds amounts as typed, so they are read again here. A text that does not read
    // as an amount counts as 0 and, like a zero amount, gets no line.
    const auto cents = [](const std::string& text) {
        const ScheduleAmount amount = ReadScheduleAmount(text);
        return amount.status == ScheduleStatus::Computed ? amount.cents : 0;
    };
    const ScheduleRequest& loan = request.loan;
    if (const std::int64_t monthly = cents(loan.extraMonthly); monthly > 0) {
        lines.push_back(
            {SummaryLineId::ExtraMonthly, "Extra every month", FormatCentsAsDollars(monthly)});
    }
    if (const std::int64_t once = cents(loan.extraOnce.amount); once > 0) {
        lines.push_back({SummaryLineId::ExtraOnce, "Extra once",
                         Joined({FormatCentsAsDollars(once), " with payment ",
                                 std::to_string(loan.extraOnce.month)})});
    }
    if (const std::int64_t yearly = cents(loan.extraYearly.amount); yearly > 0) {
        // The calendar month can be named just when the first payment's month is known; otherwise
        // the text stays empty, and the space before it is left out as well.
        const std::string month = paid.firstPayment ? YearlyExtraMonthText(paid.firstPayment->month,
                                                                           loan.extraYearly.month)
                                                    : std::string();
        lines.push_back({SummaryLineId::ExtraYearly, "Extra each year",
                         Joined({FormatCentsAsDollars(yearly), " in month ",
                                 std::to_string(loan.extraYearly.month), " of each loan year",
                                 month.empty() ? "" : " ", month})});
    }
    // The price test also protects the division below from a zero divisor.
    if (paid.mortgageInsurance != MortgageInsuranceChoice::None && paid.price > 0) {
        // FHA's ratio leaves out the financed upfront premium, so it starts from the base loan;
        // otherwise the ratio uses the loan the schedule runs on.
        const std::int64_t counted = paid.mortgageInsurance == MortgageInsuranceChoice::FhaMip
                                         ? paid.baseLoan
                                         : paid.schedule.loan;
        lines.push_back({SummaryLineId::Price, "Price", FormatCentsAsDollars(paid.price)});
        lines.push_back(
            {SummaryLineId::Ltv, "LTV", PercentText(HundredthsOfPercentUp(counted, paid.price))});
    }
    return lines;
}

}  // namespace

std::vector<SummaryLine> PrintedSummaryLines(const PaidScheduleRequest& request,
                                             const PaidSchedule& paid) {
    std::vector<SummaryLine> lines = PaidSummaryLines(paid);
    const std::vector<SummaryLine> typed = TypedLines(request, paid);
    // The number of the loan's own lines does not depend on their texts, so an empty summary
    // serves to count them: 12, whichever of the two alternative lines is chosen. Counting instead
    // of writing 12 keeps the insertion point right when a line is added there. The minimum keeps
    // the iterator within the vector.
    const auto own =
        static_cast<std::ptrdiff_t>(std::min(SummaryLines(ScheduleSummary{}).size(), lines.size()));
    lines.insert(lines.begin() + own, typed.begin(), typed.end());
    return lines;
}

// The order of the blocks is the order shown. The loan's own lines have to stay first and
// unbroken, because PrintedSummaryLines finds its insertion point by counting them.
std::vector<SummaryLine> PaidSummaryLines(const PaidSchedule& paid) {
    const LoanSchedule& schedule = paid.schedule;
    std::vector<SummaryLine> lines = SummaryLines(SummarizeSchedule(schedule));
    if (paid.firstPayment) {
        const PaymentMonth first = *paid.firstPayment;
        lines.push_back({SummaryLineId::FirstPayment, "First payment", MonthYearText(first)});
        // Rows are payments, so the number of rows is also the number of the last payment, and its
        // date is the payoff's.
        lines.push_back(
            {SummaryLineId::PaidOffIn, "Paid off in",
             MonthYearText(PaymentDate(first, static_cast<int>(schedule.rows.size())))});
        if (schedule.totalExtra > 0) {
            lines.push_back({SummaryLineId::PaidOffWithoutExtrasIn,
                             "Paid off without the extras in",
                             MonthYearText(PaymentDate(first, paid.MonthsWithoutExtras()))});
        }
    }
    if (schedule.halfEveryTwoWeeksExtra > 0) {
        lines.push_back(
            {SummaryLineId::HalfEveryTwoWeeks, "Half the payment every two weeks",
             Joined({FormatCentsAsDollars(schedule.halfEveryTwoWeeksExtra), " extra a month"})});
    }
    // The elements of the braced list must share one type. std::tuple deduces a plain const char*
    // for each name, so names of different lengths still match; a std::string among them would not
    // compile.
    for (const auto& [given, id, name, cents] :
         {std::tuple{paid.taxesGiven, SummaryLineId::Taxes, "Taxes a month", paid.taxes},
          std::tuple{paid.insuranceGiven, SummaryLineId::Insurance, "Insurance a month",
                     paid.insurance},
          std::tuple{paid.hoaGiven, SummaryLineId::Hoa, "HOA dues a month", paid.hoa}}) {
        // The flag decides, not the amount, so a given amount of zero still has its line.
        if (given) {
            lines.push_back({id, name, FormatCentsAsDollars(cents)});
        }
    }
    if (paid.mortgageInsurance == MortgageInsuranceChoice::ConventionalPmi) {
        AddPmiLines(paid, lines);
    } else if (paid.mortgageInsurance == MortgageInsuranceChoice::FhaMip) {
        AddMipLines(paid, lines);
    }
    if (paid.vaFundingFee) {
        // The schedule's loan already contains the financed fee, so the base is found by taking it
        // off: $204,300.00 with a fee of $4,300.00 gives $200,000.00.
        lines.push_back({SummaryLineId::VaBaseLoan, "VA base loan",
                         FormatCentsAsDollars(schedule.loan - *paid.vaFundingFee)});
        lines.push_back({SummaryLineId::VaFundingFee, "VA funding fee, financed",
                         FormatCentsAsDollars(*paid.vaFundingFee)});
    }
    if (paid.HasTotalPayment()) {
        lines.push_back({SummaryLineId::FirstWholePayment, "First month's whole payment",
                         FormatCentsAsDollars(paid.rows.empty() ? 0 : paid.rows.front().total)});
        lines.push_back({SummaryLineId::TotalWholePayments, "Total of the whole payments",
                         FormatCentsAsDollars(paid.totalPayments)});
    }
    return lines;
}

std::vector<std::string> PaidSummaryNotes(const PaidSchedule& paid) {
    std::vector<std::string> notes;
    if (paid.schedule.halfEveryTwoWeeksExtra > 0) {
        // One twelfth follows from 26 half payments a year: they make 13 whole ones, one more than
        // the 12 monthly payments, and that one is spread over 12 months.
        notes.push_back(Joined(
            {"Half the payment every two weeks is modelled as its plain equivalent, an extra of "
             "one twelfth of the payment (",
             FormatCentsAsDollars(paid.schedule.halfEveryTwoWeeksExtra),
             ") with every monthly payment: servicers apply such payments in different ways."}));
    }
    // The same test as in AddPmiLines: where PMI is not charged, rules on how it ends would
    // explain nothing.
    if (paid.mortgageInsurance == MortgageInsuranceChoice::ConventionalPmi &&
        paid.pmiEnd.rule != PmiEndRule::None) {
        const LendingRule& rule = Rule(RuleId::PmiEnd);
        notes.push_back(Joined({rule.rule, ", ", rule.dated, ". Source: ", rule.source,
                                ". The request needs a borrower who is current and a value "
                                "that has not fallen."}));
    }
    // Dates and sources come from the lending rules, so changing a rule there changes this note
    // too. The sentence on Letter 98-22 is fixed text and has to be kept in step by hand.
    if (paid.mortgageInsurance == MortgageInsuranceChoice::FhaMip) {
        const LendingRule& premium = Rule(RuleId::FhaAnnual);
        const LendingRule& duration = Rule(RuleId::FhaDuration);
        notes.push_back(
            Joined({"The FHA premiums are those ", premium.dated, " (", premium.source,
                    "); how long the annual premium is charged, ", duration.source,
                    ". Extra payments do not lower the FHA premium, which HUD computes from the "
                    "loan's original schedule (Mortgagee Letter 98-22), but end it at the "
                    "payoff."}));
    }
    return notes;
}

std::string YearsAndMonthsText(int months) {
    const int years = months / 12;
    const int rest = months % 12;
    // Testing the years first makes 0 months read "0 months" and not "0 years".
    if (years == 0) {
        return CountText(rest, "month", "months");
    }
    if (rest == 0) {
        return CountText(years, "year", "years");
    }
    return Joined({CountText(years, "year", "years"), " ", CountText(rest, "month", "months")});
}

// The payoff is taken from the rows, not from the term, so extras shorten it: 252 rows read "21
// years" even where the term says 30.
ScheduleSummary SummarizeSchedule(const LoanSchedule& schedule) {
    const auto payments = static_cast<int>(schedule.rows.size());
    ScheduleSummary summary;
    summary.loan = FormatCentsAsDollars(schedule.loan);
    summary.apr = AprCaption(schedule.aprEighths);
    summary.term = TermCaption(schedule.years);
    summary.payment = FormatCentsAsDollars(schedule.payment);
    summary.payments = FormatInteger(payments);
    summary.totalInterest = FormatCentsAsDollars(schedule.totalInterest);
    summary.totalPaid = FormatCentsAsDollars(schedule.totalPaid);
    summary.payoff = YearsAndMonthsText(payments);
    summary.monthsSaved = YearsAndMonthsText(schedule.monthsSaved);
    summary.interestSaved = FormatCentsAsDollars(schedule.interestSaved);
    summary.calculatorTotal = FormatCentsAsDollars(schedule.calculatorTotal);
    summary.totalExtra = FormatCentsAsDollars(schedule.totalExtra);
    // The principal repaid is the same with or without extras, so the two totals differ by
    // interest alone: $386,676.92 paid plus $45,000.12 saved is $431,677.04.
    summary.totalWithoutExtras = FormatCentsAsDollars(schedule.totalPaid + schedule.interestSaved);
    // The same test that opens TotalNote, so the note and the line SummaryLines chooses speak of
    // the same comparison.
    summary.extrasPaid = schedule.totalExtra > 0;
    summary.totalNote = TotalNote(schedule);
    summary.unusedNote = UnusedNote(schedule);
    return summary;
}

// The conditional entry swaps one line for another and adds none. An entry that could be absent
// would shift the place where PrintedSummaryLines inserts.
std::vector<SummaryLine> SummaryLines(const ScheduleSummary& summary) {
    return {
        {SummaryLineId::Loan, "Loan", summary.loan},
        {SummaryLineId::Apr, "APR", summary.apr},
        {SummaryLineId::Term, "Term", summary.term},
        {SummaryLineId::Payment, "Monthly principal and interest", summary.payment},
        {SummaryLineId::Payments, "Number of payments", summary.payments},
        {SummaryLineId::TotalInterest, "Total interest", summary.totalInterest},
        {SummaryLineId::TotalPaid, "Total paid", summary.totalPaid},
        {SummaryLineId::PaidOffAfter, "Paid off after", summary.payoff},
        summary.extrasPaid
            ? SummaryLine{SummaryLineId::TotalWithoutExtras, "Total paid without the extras",
                          summary.totalWithoutExtras}
            : SummaryLine{SummaryLineId::CalculatorTotal, "Payment × months",
                          summary.calculatorTotal},
        {SummaryLineId::TotalExtra, "Extra payments", summary.totalExtra},
        {SummaryLineId::MonthsSaved, "Months saved by the extras", summary.monthsSaved},
        {SummaryLineId::InterestSaved, "Interest saved by the extras", summary.interestSaved},
    };
}

}  // namespace dwellwise
