// The schedule window's summary lays its lines out by which figure each one
// gives, whatever its wording: the loan's own lines down the first pair of
// columns, the month the loan is paid off in beside the years it is paid
// off after and the month without the extras under it, the other added
// lines in the rows left free, then two to a row under both pairs. The
// places were worked out by hand for a loan with extras, a first payment,
// taxes, insurance, HOA dues and PMI.
#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/schedule/paid_schedule.h"
#include "core/schedule/schedule_summary.h"
#include "screens/schedule/summary_panel.h"

using namespace dwellwise;

namespace {

struct Place {
    SummaryLineId id;
    int row;
    int column;  // the figure's; its name is in the column before it
};

std::vector<SummaryLine> Lines() {
    PaidScheduleRequest request;
    request.loan.amount = "200000";
    request.loan.years = 30;
    request.loan.aprEighths = 48;
    request.loan.extraMonthly = "100";
    request.firstPayment = PaymentMonth{2026, 1};
    request.taxes = "250";
    request.insurance = "100";
    request.hoa = "50";
    request.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
    request.pmiRate = "0.5";
    request.price = "210000";
    return PaidSummaryLines(ComputePaidSchedule(request).paid);
}

// The loan's own twelve lines down the first pair, "Paid off after" the
// eighth; ten rows left beside them, then two to a row.
const std::vector<Place> kPlaces = {
    {SummaryLineId::Loan, 0, 1},
    {SummaryLineId::Apr, 1, 1},
    {SummaryLineId::Term, 2, 1},
    {SummaryLineId::Payment, 3, 1},
    {SummaryLineId::Payments, 4, 1},
    {SummaryLineId::TotalInterest, 5, 1},
    {SummaryLineId::TotalPaid, 6, 1},
    {SummaryLineId::PaidOffAfter, 7, 1},
    {SummaryLineId::TotalWithoutExtras, 8, 1},
    {SummaryLineId::TotalExtra, 9, 1},
    {SummaryLineId::MonthsSaved, 10, 1},
    {SummaryLineId::InterestSaved, 11, 1},
    {SummaryLineId::FirstPayment, 0, 4},
    {SummaryLineId::PaidOffIn, 7, 4},
    {SummaryLineId::PaidOffWithoutExtrasIn, 8, 4},
    {SummaryLineId::Taxes, 1, 4},
    {SummaryLineId::Insurance, 2, 4},
    {SummaryLineId::Hoa, 3, 4},
    {SummaryLineId::PmiRate, 4, 4},
    {SummaryLineId::PmiMonthly, 5, 4},
    {SummaryLineId::PmiAt80, 6, 4},
    {SummaryLineId::PmiAt78, 9, 4},
    {SummaryLineId::PmiAtMidpoint, 10, 4},
    {SummaryLineId::PmiEndedBy, 11, 4},
    {SummaryLineId::PmiLastPayment, 12, 1},
    {SummaryLineId::TotalPmi, 12, 4},
    {SummaryLineId::PmiSaved, 13, 1},
    {SummaryLineId::FirstWholePayment, 13, 4},
    {SummaryLineId::TotalWholePayments, 14, 1},
};

}  // namespace

class SummaryPanelTest : public QObject {
    Q_OBJECT
  private slots:
    void placesEachFigureByWhatItGives_data() {
        QTest::addColumn<int>("wording");
        QTest::newRow("as worded") << 0;
        QTest::newRow("reworded") << 1;
        QTest::newRow("names swapped") << 2;  // each line named as another is
    }

    void placesEachFigureByWhatItGives() {
        QFETCH(int, wording);
        std::vector<SummaryLine> lines = Lines();
        const std::vector<SummaryLine> worded = lines;
        for (std::size_t at = 0; at < lines.size(); ++at) {
            if (wording == 1) {
                lines[at].name = "Figure " + std::to_string(at + 1);
            } else if (wording == 2) {
                lines[at].name = worded[lines.size() - 1 - at].name;
            }
        }
        SummaryPanel panel;
        panel.showLines(lines, QString(), {});
        const auto* grid = panel.findChild<QGridLayout*>();
        QVERIFY(grid != nullptr);
        QCOMPARE(lines.size(), kPlaces.size());
        for (const Place& place : kPlaces) {
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [&](const SummaryLine& l) { return l.id == place.id; });
            QVERIFY2(line != lines.end(), "a line of the fixture is missing");
            const QString name = QString::fromStdString(line->name);
            const auto* figure = panel.findChild<QLabel*>(QStringLiteral("lbl") + name);
            QVERIFY2(figure != nullptr, qPrintable(name));
            QCOMPARE(figure->text(), QString::fromStdString(line->value));
            int row = -1;
            int column = -1;
            int rows = 0;
            int columns = 0;
            grid->getItemPosition(grid->indexOf(figure), &row, &column, &rows, &columns);
            QCOMPARE(std::pair(row, column), std::pair(place.row, place.column));
            const auto* caption =
                qobject_cast<QLabel*>(grid->itemAtPosition(row, column - 1)->widget());
            QVERIFY(caption != nullptr);
            QCOMPARE(caption->text(), name + QLatin1Char(':'));
        }
    }
};

QTEST_MAIN(SummaryPanelTest)
#include "summary_panel_test.moc"
