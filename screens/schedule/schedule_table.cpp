/*
 * Turns a schedule as paid into the cells a Qt view asks for, by month, by year of the loan or by
 * calendar year. Setting a schedule copies it, works out the year totals the period needs and
 * picks the columns; rows, cells, headings and the totals row are then read from that state. Month
 * rows are first put in the shape of a year's figures, so that one lookup from column to amount
 * serves the periods alike. Amounts stay in whole cents until they are written as text. Until a
 * schedule is set there are no columns, and so no cells.
 */
#include "screens/schedule/schedule_table.h"

#include <algorithm>

#include "numbers/number_format.h"
#include "window_kit/text.h"

namespace dwellwise {

namespace {

using Column = ScheduleTable::Column;

// A month's figures, in the shape of a year's.
PaidYearTotals FiguresOf(const ScheduleRow& row, const PaidRow& paid) {
    PaidYearTotals figures;
    // Carries the payment's number, not a year: the Number column shows this field whatever the
    // period.
    figures.year = row.month;
    figures.payment = row.payment;
    figures.principal = row.principal;
    figures.interest = row.interest;
    figures.extra = row.extra;
    figures.taxes = paid.taxes;
    figures.insurance = paid.insurance;
    figures.hoa = paid.hoa;
    figures.mortgageInsurance = paid.mortgageInsurance;
    figures.total = paid.total;
    figures.balance = row.balance;
    // A month's row stands for a single payment.
    figures.payments = 1;
    return figures;
}

std::int64_t AmountOf(const PaidYearTotals& figures, Column column) {
    switch (column) {
        case Column::Payment:
            return figures.payment;
        case Column::Principal:
            return figures.principal;
        case Column::Interest:
            return figures.interest;
        case Column::Extra:
            return figures.extra;
        case Column::Balance:
            return figures.balance;
        case Column::Taxes:
            return figures.taxes;
        case Column::Insurance:
            return figures.insurance;
        case Column::Hoa:
            return figures.hoa;
        case Column::MortgageInsurance:
            return figures.mortgageInsurance;
        case Column::Total:
            return figures.total;
        case Column::Number:
        // Neither holds an amount, so both fall through to 0; data() answers for these columns
        // before or instead of asking here.
        case Column::Date:
            break;
    }
    return 0;
}

QString Dollars(std::int64_t cents) {
    return FromUtf8(FormatCentsAsDollars(cents));
}

}  // namespace

ScheduleTable::ScheduleTable(QObject* parent) : QAbstractTableModel(parent) {}

void ScheduleTable::setSchedule(const PaidSchedule& paid, Period period) {
    // Rows and columns may both change in number, so the whole model is reset; a view must not
    // read between the two calls, while the members disagree.
    beginResetModel();
    paid_ = paid;
    // Without a first payment no row can be given a calendar year. period() then reports Year, not
    // the CalendarYear that was asked for.
    period_ = period == Period::CalendarYear && !paid.firstPayment ? Period::Year : period;
    years_.clear();
    if (period_ == Period::Year) {
        // Read from the member, so paid_ has to be assigned first. By month years_ stays empty and
        // the rows come from the schedule itself.
        years_ = LoanYearTotals(paid_);
    } else if (period_ == Period::CalendarYear) {
        years_ = CalendarYearTotals(paid_);
    }
    // The same columns as PaidScheduleCsv writes, for the same request.
    columns_ = {Column::Number};
    // A year's row covers several payments and has no one date. data() relies on this condition
    // when it reads a row's date.
    if (paid_.firstPayment && period_ == Period::Month) {
        columns_.push_back(Column::Date);
    }
    columns_.insert(columns_.end(), {Column::Payment, Column::Principal, Column::Interest,
                                     Column::Extra, Column::Balance});
    // The order of the pairs is the order of the columns. What was asked for decides, not the
    // amounts: a column asked for stays even where its figures are 0.
    for (const auto& [given, column] :
         {std::pair{paid_.taxesGiven, Column::Taxes},
          std::pair{paid_.insuranceGiven, Column::Insurance},
          std::pair{paid_.hoaGiven, Column::Hoa},
          std::pair{paid_.mortgageInsurance != MortgageInsuranceChoice::None,
                    Column::MortgageInsurance},
          std::pair{paid_.HasTotalPayment(), Column::Total}}) {
        if (given) {
            columns_.push_back(column);
        }
    }
    endResetModel();
}

int ScheduleTable::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children; Qt expects 0 for a valid parent.
    if (parent.isValid()) {
        return 0;
    }
    return static_cast<int>(period_ == Period::Month ? paid_.schedule.rows.size() : years_.size());
}

int ScheduleTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ScheduleTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const Column column = columns_[static_cast<std::size_t>(index.column())];
    // Dereferenced unchecked: this column exists only by month and with a first payment, so each
    // row must then carry its date.
    if (column == Column::Date) {
        return FromUtf8(IsoMonthText(*paid_.rows[row].date));
    }
    // The month's figures come from two lists read at the same position, so paid_.rows must be as
    // long as paid_.schedule.rows, which alone sets the row count.
    const PaidYearTotals figures = period_ == Period::Month
                                       ? FiguresOf(paid_.schedule.rows[row], paid_.rows[row])
                                       : years_[row];
    // Returned as a number, while amounts are returned as text.
    if (column == Column::Number) {
        return figures.year;
    }
    return Dollars(AmountOf(figures, column));
}

QVariant ScheduleTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= columnCount()) {
        // Row headings, other roles and sections out of range get Qt's default answer.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (columns_[static_cast<std::size_t>(section)]) {
        case Column::Number:
            return period_ == Period::Month  ? QStringLiteral("No.")
                   : period_ == Period::Year ? QStringLiteral("Year")
                                             : QStringLiteral("Calendar\nyear");
        case Column::Date:
            return QStringLiteral("Date");
        case Column::Payment:
            return QStringLiteral("Payment");
        case Column::Principal:
            return QStringLiteral("Principal");
        case Column::Interest:
            return QStringLiteral("Interest");
        case Column::Extra:
            return QStringLiteral("Extra");
        case Column::Balance:
            return QStringLiteral("Balance");
        case Column::Taxes:
            return QStringLiteral("Taxes");
        case Column::Insurance:
            return QStringLiteral("Insurance");
        case Column::Hoa:
            return QStringLiteral("HOA");
        case Column::MortgageInsurance:
            return QStringLiteral("Mortgage\ninsurance");
        case Column::Total:
            return QStringLiteral("Total\npayment");
    }
    return {};
}

QStringList ScheduleTable::totals() const {
    const LoanSchedule& schedule = paid_.schedule;
    QStringList cells;
    // Walks the shown columns, so the cells match the headings in number and order, as a row
    // printed under them needs.
    for (const Column column : columns_) {
        switch (column) {
            case Column::Number:
                cells << QStringLiteral("Total");
                break;
            case Column::Date:
            case Column::Balance:
                cells << QString();
                break;
            // The columns add up exactly (see LoanSchedule): the extras are
            // paid on top of the payments, and with them pay off the loan.
            case Column::Payment:
                cells << Dollars(schedule.totalPaid - schedule.totalExtra);
                break;
            case Column::Principal:
                // With a loan of $200,000.00 and $5,000.00 of extras, the Principal column adds up
                // to $195,000.00 and the Extra column to the rest.
                cells << Dollars(schedule.loan - schedule.totalExtra);
                break;
            case Column::Interest:
                cells << Dollars(schedule.totalInterest);
                break;
            case Column::Extra:
                cells << Dollars(schedule.totalExtra);
                break;
            case Column::Taxes:
                cells << Dollars(paid_.totalTaxes);
                break;
            case Column::Insurance:
                cells << Dollars(paid_.totalInsurance);
                break;
            case Column::Hoa:
                cells << Dollars(paid_.totalHoa);
                break;
            case Column::MortgageInsurance:
                cells << Dollars(paid_.totalMortgageInsurance);
                break;
            case Column::Total:
                cells << Dollars(paid_.totalPayments);
                break;
        }
    }
    return cells;
}

// Looks at the months and both kinds of year whatever period is shown, so a width made from it
// still fits after a change of period. A payment of $1,199.10 a month, for instance, comes to
// $14,389.20 over twelve. It goes through the whole schedule at each call, and gives 0 for an
// empty one.
std::int64_t ScheduleTable::widestAmount(Column column) const {
    std::int64_t widest = 0;
    for (std::size_t row = 0; row < paid_.schedule.rows.size(); ++row) {
        widest = std::max(widest,
                          AmountOf(FiguresOf(paid_.schedule.rows[row], paid_.rows[row]), column));
    }
    // Worked out afresh, since years_ holds at most the period now shown.
    for (const auto& years : {LoanYearTotals(paid_), CalendarYearTotals(paid_)}) {
        for (const PaidYearTotals& year : years) {
            widest = std::max(widest, AmountOf(year, column));
        }
    }
    return widest;
}

}  // namespace dwellwise
